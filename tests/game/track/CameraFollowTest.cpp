// The race camera on the first track: the intro flight ends the map review and starts
// the race; then the camera follows the player's racer.
#include <cmath>
#include <functional>

#include "TrackFixture.h"
#include "_InGame/Scripts/CameraFollow.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

TEST_F(TrackTest, TheIntroShowsTheMapThenStartsTheRace) {
  GamePlayManager* race = GamePlayManager::GetInstance();
  Transform* camera = Camera::Main()->GetTransform();
  const float review = race->GetTimeReviewMap();
  // Over the end ground first, looking down the track.
  EXPECT_NEAR(camera->Position().z, Ground(3)->StartCameraReviewTransform()->Position().z, 1.0f);
  h.StepSeconds(review + 5.8);
  EXPECT_TRUE(race->IsState(GameState::WaitForReviewMap));
  h.StepSeconds(0.4);
  // The intro lasts the review time and six seconds, and leaves the camera tilted to 45.
  EXPECT_TRUE(race->IsState(GameState::Play));
  EXPECT_NEAR(quat::Angle(camera->Rotation(), quat::Euler(45, 0, 0)), 0.0f, 0.5f);
}

TEST_F(TrackTest, InPlayTheCameraFollowsThePlayerAndNeverTurns) {
  GamePlayManager* race = GamePlayManager::GetInstance();
  auto* follow = Camera::Main()->GetComponent<CameraFollow>();
  Transform* camera = Camera::Main()->GetTransform();
  // Before Play the late step leaves the camera to the intro.
  h.StepSeconds(race->GetTimeReviewMap() + 6.2);
  ASSERT_TRUE(race->IsState(GameState::Play));
  const Quaternion tilt = camera->Rotation();
  Player()->TF()->SetPosition(Player()->TF()->Position() + Vector3(0, 0, 5));
  h.StepSeconds(1.0);
  const Vector3 expected = Player()->TF()->Position() + follow->offsetFollowPlayer;
  EXPECT_NEAR(vec3::Distance(camera->Position(), expected), 0.0f, 0.05f);
  EXPECT_NEAR(quat::Angle(camera->Rotation(), tilt), 0.0f, 1e-3f);

  // Paused, it stays where it is.
  race->ChangeState(GameState::Pause);
  const Vector3 held = camera->Position();
  Player()->TF()->SetPosition(Player()->TF()->Position() + Vector3(0, 0, 5));
  h.StepSeconds(0.5);
  EXPECT_EQ(camera->Position(), held);
}

// Each row of the follow: from a camera at rest behind the standing player, the racer's
// flag (or the race's end) switches the target to another offset, and the camera closes
// on it critically damped with the row's smoothing time. Checked at the moment when that
// time leaves (1 + 2) e^-2 of the way, some 41 percent: half or twice the time leaves 74
// or 9 percent. The lost race comes last, since its state is final.
TEST_F(TrackTest, EachFollowRowTakesItsOffsetAndItsSmoothingTime) {
  GamePlayManager* race = GamePlayManager::GetInstance();
  auto* follow = Camera::Main()->GetComponent<CameraFollow>();
  Transform* camera = Camera::Main()->GetTransform();
  Character* player = Player();
  Character* winner = Racer("BlueBot");
  Collider* line = h.Find("Ground_3_End/FinishLine")->GetComponent<Collider>();
  h.StepSeconds(race->GetTimeReviewMap() + 6.2);
  ASSERT_TRUE(race->IsState(GameState::Play));
  ASSERT_GT(follow->smoothTime, 0.05f);  // the scene's time tells the rows apart
  // The bots stand still, so that nothing pushes the player.
  for (const char* name : {"BlueBot", "GreenBot", "YellowBot"}) {
    Racer(name)->SetEnabled(false);
    Racer(name)->GetComponent<NavMeshAgent>()->SetEnabled(false);
  }

  struct Row {
    const char* name;
    std::function<void()> enter;
    std::function<Vector3()> target;
    float smoothing;
    bool framing;  // turns the camera toward the finish view
  };
  const Row rows[] = {
      // Flying wins over the spring flag.
      {"flying", [&] { player->isOnFly = player->isOnSpring = true; },
       [&] { return player->TF()->Position() + follow->offsetFlyPlayer; }, 0.05f, false},
      {"on a spring", [&] { player->isOnSpring = true; },
       [&] { return player->TF()->Position() + follow->offsetFlyPlayer; }, follow->smoothTime, false},
      {"skiing", [&] { player->isOnSkiing = true; }, [&] { return player->TF()->Position() + follow->offsetFlyPlayer; },
       follow->smoothTime, false},
      // The winning bot is framed with 1 s whatever the scene's time.
      {"after a lost race",
       [&] {
         for (const char* name : {"Player", "GreenBot", "YellowBot"}) Racer(name)->SetRankingCharacter(2);
         winner->SetRankingCharacter(1);
         winner->OnTriggerEnter(line);
         ASSERT_TRUE(race->IsState(GameState::LossLevel));
       },
       [&] { return winner->TF()->Position() + follow->offsetFinishLevel; }, 1.0f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // At rest behind the standing player.
    player->isOnFly = player->isOnSpring = player->isOnSkiing = false;
    h.StepSeconds(1.5);
    ASSERT_LT(vec3::Magnitude(follow->Velocity()), 1e-3f);
    ASSERT_LT(vec3::Distance(camera->Position(), player->TF()->Position() + follow->offsetFollowPlayer), 1e-2f);
    const Vector3 from = camera->Position();
    const Quaternion tilt = camera->Rotation();

    row.enter();
    h.StepSeconds(row.smoothing);
    const Vector3 target = row.target();
    const float left = 3.0f * std::exp(-2.0f);
    const Vector3 expected = target + (from - target) * left;
    EXPECT_LT(vec3::Distance(camera->Position(), expected), 0.04f * vec3::Distance(from, target) + 0.01f);
    h.StepSeconds(6 * row.smoothing);
    EXPECT_LT(vec3::Distance(camera->Position(), row.target()), 0.02f * vec3::Distance(from, target) + 0.01f);
    if (row.framing)
      EXPECT_NEAR(quat::Angle(camera->Rotation(), quat::Euler(10, 0, 0)), 0.0f, 0.5f);
    else
      EXPECT_NEAR(quat::Angle(camera->Rotation(), tilt), 0.0f, 1e-3f);
  }
}

}  // namespace
