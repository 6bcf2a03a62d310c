// Ground tracking, contacts, knocks, immortality and the rides of a racer on the first
// track's real colliders, on simulated time.
#include <cmath>

#include "TrackFixture.h"
#include "_InGame/Scripts/CameraFollow.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

TEST_F(TrackTest, TheGroundChangesOnlyOnLanding) {
  Character* p = Player();
  // First landing: on the start ground, listed on its surface.
  EXPECT_EQ(p->CurrentGroundID, 0);
  EXPECT_EQ(p->currentGroundType, GroundType::Start);
  EXPECT_TRUE(p->isOnGround);
  EXPECT_TRUE(Listed(0, AgentType::Player));

  // Carried straight onto the next ground without ever losing ground: no change.
  Put(p, {-5.25f, 0.1f, 68});
  h.Step(3);
  EXPECT_EQ(p->CurrentGroundID, 0);

  // Over the gap between grounds (no ground below), then onto ground 1: a landing.
  Put(p, {0, 0.1f, 41});
  h.Step();
  EXPECT_FALSE(p->isOnGround);
  Put(p, {-5.25f, 0.1f, 68});
  h.Step();
  EXPECT_EQ(p->CurrentGroundID, 1);
  EXPECT_EQ(p->currentGroundType, GroundType::Middle);
  EXPECT_FALSE(Listed(0, AgentType::Player));
  EXPECT_TRUE(Listed(1, AgentType::Player));

  // Landing again on the ground it is on changes nothing.
  Put(p, {0, 0.1f, 41});
  h.Step();
  Put(p, {-5.25f, 0.1f, 60});
  h.Step();
  EXPECT_EQ(p->CurrentGroundID, 1);
  EXPECT_EQ(Snow(1)->ListAgentOnGround().size(), 1u);
}

TEST_F(TrackTest, TheRoadRayFindsALaneRoad) {
  Character* p = Player();
  EXPECT_FALSE(p->isOnSnowRoadBridge);
  BridgeBase* lane = TrackPilot::LaneOf(0);
  Put(p, lane->TF()->Position() + Vector3(0, 0.1f, 0.5f));  // on the first unit of its road
  h.Step();
  EXPECT_TRUE(p->isOnSnowRoadBridge);
  EXPECT_FALSE(p->isOnGround);
}

TEST_F(TrackTest, EnteringALaneSnapsTheRacerAcrossOntoIt) {
  Character* p = Player();
  BridgeBase* lane = TrackPilot::LaneOf(1);  // a spring lane
  Put(p, {-4.0f, 0.1f, 86});
  p->OnTriggerEnter(TriggerOf(lane));
  EXPECT_EQ(p->GetBridgeBase(), lane);
  EXPECT_EQ(p->GetBridgeSpring(), lane);
  EXPECT_FLOAT_EQ(p->TF()->Position().x, lane->TF()->Position().x);
  EXPECT_FLOAT_EQ(p->TF()->Position().z, 86.0f);
  p->OnTriggerExit(TriggerOf(lane));
  EXPECT_EQ(p->GetBridgeBase(), nullptr);
  EXPECT_EQ(p->GetBridgeSpring(), nullptr);
}

TEST_F(TrackTest, LeavingANeighboursLaneTriggerKeepsTheRacersOwnLane) {
  Character* p = Player();
  BridgeBase* mine = TrackPilot::LaneOf(1);  // a spring lane
  BridgeBase* theirs = nullptr;
  for (const DataBridgeLevel& l : Track()->dataGroundLevelModel.listDataGroundLevel[1].listDataBridgeLevel)
    if (l.agentType == AgentType::GreenBot) theirs = l.bridge.Get();  // a plain lane
  ASSERT_NE(theirs, nullptr);
  Put(p, {-4.0f, 0.1f, 86});
  p->OnTriggerEnter(TriggerOf(theirs));
  p->OnTriggerEnter(TriggerOf(mine));
  p->OnTriggerExit(TriggerOf(theirs));
  EXPECT_EQ(p->GetBridgeBase(), mine);
  EXPECT_EQ(p->GetBridgeSpring(), mine);
  p->OnTriggerExit(TriggerOf(mine));
  EXPECT_EQ(p->GetBridgeBase(), nullptr);
}

struct BallCase {
  const char* name;
  float mine, theirs;
  bool theyAreImmortal, theyAreDead, knocked;
};

TEST(RacerContacts, ABiggerBallKnocksTheOtherRacerDownAndNothingElseDoes) {
  const BallCase cases[] = {
      {"bigger", 2.0f, 1.0f, false, false, true},      {"equal", 1.5f, 1.5f, false, false, false},
      {"smaller", 1.0f, 2.0f, false, false, false},    {"immortal victim", 2.0f, 1.0f, true, false, false},
      {"dead victim", 2.0f, 1.0f, false, true, false},
  };
  for (const BallCase& c : cases) {
    SCOPED_TRACE(c.name);
    Harness fresh;
    ASSERT_TRUE(fresh.LoadScene("Level_1"));
    fresh.Step();
    Character* me = fresh.Find<Character>("Player");
    Character* them = fresh.Find<Character>("BlueBot");
    me->snowBall->scaleValue = c.mine;
    them->snowBall->scaleValue = c.theirs;
    them->isImmortal = c.theyAreImmortal;
    them->isDead = c.theyAreDead;
    me->OnTriggerEnter(them->snowBall->ColliderSnowBall());
    EXPECT_EQ(them->isDead, c.knocked || c.theyAreDead);
    EXPECT_FALSE(me->isDead);
    // My own ball never knocks me.
    me->OnTriggerEnter(me->snowBall->ColliderSnowBall());
    EXPECT_FALSE(me->isDead);
  }
}

TEST_F(TrackTest, AKnockedRacerIsDownThenImmortalThenKnockableAgain) {
  Character* p = Player();
  p->ChangeState(std::make_shared<KnockState>());
  EXPECT_TRUE(p->isDead);
  EXPECT_FALSE(p->boxCollider->IsEnabled());
  EXPECT_FALSE(p->snowBall->ColliderSnowBall()->IsEnabled());
  h.StepSeconds(1.45);
  EXPECT_TRUE(p->isDead);
  h.StepSeconds(0.1);
  EXPECT_FALSE(p->isDead);
  EXPECT_TRUE(p->isImmortal);
  EXPECT_TRUE(p->boxCollider->IsEnabled());
  EXPECT_TRUE(p->effectImmortalMeshRenderer->ActiveSelf());
  h.StepSeconds(1.9);
  EXPECT_TRUE(p->isImmortal);
  h.StepSeconds(0.2);
  EXPECT_FALSE(p->isImmortal);
  h.StepSeconds(0.6);
  EXPECT_FALSE(p->effectImmortalMeshRenderer->ActiveSelf());
}

TEST_F(TrackTest, ImmortalityLastsTheNextHalfSecondAtOrAboveItsTime) {
  const std::pair<float, double> cases[] = {{2.0f, 2.0}, {7.0f, 7.0}, {1.2f, 1.5}};
  Character* p = Player();
  for (auto [time, expected] : cases) {
    SCOPED_TRACE(time);
    p->SetTimeImmortal(time);
    const double start = Time::ElapsedDouble();
    p->StartStatusImmortal();
    ASSERT_TRUE(h.StepUntil([&] { return !p->isImmortal; }, 10.0));
    EXPECT_NEAR(Time::ElapsedDouble() - start, expected, 1.5 / 60);
    h.StepSeconds(1.0);
  }
}

// One runtime at a time: each case loads the track afresh.
TEST(RacerRides, ASpringPadThrowsTheRacerToTheNextGroundClampedAcross) {
  for (float padX : {9.0f, -12.0f}) {
    SCOPED_TRACE(padX);
    Harness fresh;
    ASSERT_TRUE(fresh.LoadScene("Level_1"));
    fresh.Step();
    // The flight skims ground 1; a dog there would knock the racer out of the air.
    for (GameObject* dog : GameObject::FindGameObjectsWithTag("Dog")) dog->SetActive(false);
    Character* p = fresh.Find<Character>("Player");
    auto* spring = dynamic_cast<BridgeSpring*>(TrackPilot::LaneOf(1));
    ASSERT_NE(spring, nullptr);
    p->CurrentGroundID = 1;
    p->OnTriggerEnter(TrackTest::TriggerOf(spring));
    spring->SpringTransform()->SetPosition({padX, 0, spring->SpringTransform()->Position().z});
    // Both of the racer's colliders reach the pad in one step: one ride.
    p->OnTriggerEnter(TrackTest::TriggerOf(spring->SpringTransform()));
    p->OnTriggerEnter(TrackTest::TriggerOf(spring->SpringTransform()));
    EXPECT_TRUE(p->isOnSpring);
    EXPECT_FALSE(p->snowBall->meshRendererSnowBall->IsEnabled());
    fresh.StepSeconds(1.95);
    EXPECT_FALSE(p->isOnFly);
    ASSERT_TRUE(fresh.StepUntil([&] { return p->isOnFly; }, 0.1));
    ASSERT_TRUE(fresh.StepUntil([&] { return !p->isOnFly; }, 10.0));
    const Vector3 next = TrackTest::Ground(2)->TF()->Position();
    EXPECT_NEAR(p->TF()->Position().x, padX > 0 ? 7.0f : -7.0f, 1e-3f);
    EXPECT_NEAR(p->TF()->Position().z, next.z, 1e-3f);
    EXPECT_TRUE(p->snowBall->meshRendererSnowBall->IsEnabled());
  }
}

TEST_F(TrackTest, TheFlightGoesUpAcrossAndDownInItsThreeLegsSpinning) {
  Character* p = Player();
  // Standing on ground 2, thrown 20 units along it.
  Put(p, {3, 0.1f, 104});
  h.StepSeconds(0.2);
  const float yaw0 = p->TF()->EulerAngles().y;
  const Vector3 target(3, 0.2f, 124);
  p->SpringingToGround(target, 20);
  h.StepSeconds(1.99);
  EXPECT_FALSE(p->isOnFly);
  h.StepSeconds(0.03);
  EXPECT_TRUE(p->isOnFly);
  // Leg 1 lasts about 0.005 s, leg 2 about 0.5 s up to the midpoint (3, 0.26, 114).
  h.StepSeconds(0.5);
  EXPECT_NEAR(p->TF()->Position().z, 114.0f, 0.5f);
  EXPECT_NEAR(p->TF()->Position().y, 0.26f, 0.05f);
  // Half way through, half a turn: the racer spins at 360 degrees a second.
  EXPECT_NEAR(std::fmod(p->TF()->EulerAngles().y - yaw0 + 720.0f, 360.0f), 180.0f, 20.0f);
  h.StepSeconds(0.53);
  EXPECT_TRUE(p->isOnFly);  // on the landing point, still flying for 0.5 s
  EXPECT_EQ(p->CurrentAnimationName(), "Idle");
  EXPECT_NEAR(vec3::Distance(p->TF()->Position(), target), 0.0f, 0.05f);
  // About one whole turn in the air (360 degrees a second for about 1 s).
  const float turned = std::fmod(p->TF()->EulerAngles().y - yaw0 + 720.0f, 360.0f);
  EXPECT_TRUE(turned < 5.0f || turned > 355.0f) << turned;
  h.StepSeconds(0.5);
  EXPECT_FALSE(p->isOnFly);
}

TEST_F(TrackTest, ASlideSwitchesTheBodyColliderOffFromItsFirstFrameAndLandsBeyondItsEnd) {
  Character* p = Player();
  auto* slide = dynamic_cast<BridgeSlide*>(TrackPilot::LaneOf(2));
  ASSERT_NE(slide, nullptr);
  p->CurrentGroundID = 2;
  p->OnTriggerEnter(TriggerOf(slide));
  Collider* start = nullptr;
  for (Transform* t : slide->TF()->Children())
    if (t->GetGameObject()->CompareTag("StartBridgeSlide")) start = t->GetGameObject()->GetComponent<Collider>();
  ASSERT_NE(start, nullptr);
  p->OnTriggerEnter(start);
  EXPECT_TRUE(p->isOnSkiing);
  EXPECT_FALSE(p->boxCollider->IsEnabled());
  EXPECT_EQ(p->TF()->Position(), slide->StartSlideTransform()->Position());
  h.StepSeconds(2.1);
  EXPECT_TRUE(p->isOnSkiing);
  EXPECT_FALSE(p->boxCollider->IsEnabled());
  h.StepSeconds(0.5);
  EXPECT_FALSE(p->isOnSkiing);
  EXPECT_TRUE(p->boxCollider->IsEnabled());
  EXPECT_EQ(p->GetBridgeSlide(), nullptr);
  const Vector3 end = slide->EndSlideTransform()->Position();
  EXPECT_NEAR(p->TF()->Position().z, end.z + 1.0f, 0.2f);
  EXPECT_EQ(p->CurrentGroundID, 3);
}

TEST_F(TrackTest, RidesWithoutALaneOrANextGroundAreRefusedAndLeaveTheRacerFree) {
  Character* p = Player();
  auto* spring = dynamic_cast<BridgeSpring*>(TrackPilot::LaneOf(1));
  // A pad touched outside its lane.
  p->OnTriggerEnter(TriggerOf(spring->SpringTransform()));
  EXPECT_FALSE(p->isOnSpring);
  EXPECT_TRUE(h.LogContains("outside a spring lane", LogLevel::Error));
  // A pad on the last ground: there is no ground to fly to.
  p->OnTriggerEnter(TriggerOf(spring));
  p->CurrentGroundID = 3;
  p->OnTriggerEnter(TriggerOf(spring->SpringTransform()));
  EXPECT_FALSE(p->isOnSpring);
  EXPECT_TRUE(h.LogContains("no next ground", LogLevel::Error));
  EXPECT_TRUE(p->snowBall->meshRendererSnowBall->IsEnabled());
}

TEST_F(TrackTest, EmojiBubblesShowOnScreenOnlyAndOneAtATime) {
  Character* p = Player();
  Transform* camera = Camera::Main()->GetTransform();
  // The test places the camera itself: the race camera and its intro flight step aside.
  Object::DestroyImmediate(camera->GetGameObject()->GetComponent<CameraFollow>());
  Tweens::Kill(camera);
  camera->SetPosition(p->TF()->Position() + Vector3(0, 6, -8));
  p->ShowEmojiIconKnock();
  EXPECT_TRUE(p->isShowEmojiIcon);
  h.StepSeconds(4.9);
  EXPECT_TRUE(p->isShowEmojiIcon);
  h.StepSeconds(0.2);
  EXPECT_FALSE(p->isShowEmojiIcon);
  // Off screen nothing shows, and the racer stays free to show one later.
  camera->SetPosition({0, 9, 400});
  p->ShowEmojiIconKnocked();
  EXPECT_FALSE(p->isShowEmojiIcon);
}

TEST_F(TrackTest, TheFirstRacerOverTheLineDecidesAndTheFireworksStartOnce) {
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  Collider* line = h.Find("Ground_3_End/FinishLine")->GetComponent<Collider>();
  Racer("Player")->OnTriggerEnter(line);
  EXPECT_TRUE(GamePlayManager::GetInstance()->IsState(GameState::FinishLevel));
  EXPECT_TRUE(Ground(3)->IsStartedEffectWinGameParticleSystem());
  EXPECT_FALSE(h.Find("Ground_3_End/FinishLine/LineMesh")->GetComponent<Renderer>()->IsEnabled());
  Racer("BlueBot")->OnTriggerEnter(line);
  EXPECT_TRUE(GamePlayManager::GetInstance()->IsState(GameState::FinishLevel));
  EXPECT_TRUE(Racer("BlueBot")->isReachedFinishLine);
  EXPECT_NEAR(Racer("BlueBot")->TF()->Forward().z, -1.0f, 1e-4f);
}

}  // namespace
