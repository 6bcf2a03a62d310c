// The race camera on the first track: the intro flight ends the map review and starts
// the race; then the camera follows the player's racer.
#include "TrackFixture.h"
#include "_InGame/Scripts/CameraFollow.h"
#include "engine/math/Quaternion.h"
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

}  // namespace
