#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/Character/PlayerMovement.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "_InGame/Scripts/StateMachine/Character/FlyState.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "_InGame/Scripts/StateMachine/Character/SkiingState.h"
#include "_InGame/Scripts/StateMachine/Character/WinState.h"
#include "engine/harness/UiDriver.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/FloatingJoystick.h"

using namespace engine;
using namespace race_test;

// The player's racer with the lane the contact rules would remember.
class TestPlayer final : public PlayerMovement {
  FL_OBJECT(TestPlayer)
 public:
  void RememberSpringLane(BridgeSpring* lane) { bridgeSpring = lane; }
};
FL_REGISTER(TestPlayer, PlayerMovement);
void TestPlayer::Reflect(FieldBuilder<TestPlayer>&) {}

namespace {

constexpr float kStep = 0.02f;
const char* const kStick = "Canvas/Joystick";

// The player's racer (top speed 10, turning 3 rad/s, no gravity) with the joystick of
// the Steering scene, a race state and a stick driver.
struct Steering : ::testing::Test {
  Harness h{RaceAssets()};
  UiDriver ui{h};
  GamePlayManager* race = nullptr;
  TestPlayer* player = nullptr;

  void SetUp() override { ASSERT_TRUE(h.LoadScene("Steering")); }
  void Make(int storedBuff = 0) {
    PlayerPrefs::SetInt(KesmarsType::BuffType, storedBuff);
    race = MakeRaceState(h);
    player = MakeRacer<TestPlayer>("Player", AgentType::Player);
    player->moveSpeed = 10;
    player->rotateSpeed = 3;
    player->joystick = h.Find<FloatingJoystick>(kStick);
    Show(player);
    h.Step();
  }
  // Runs exactly `n` fixed steps (frames of one fixed step each).
  void FixedSteps(int n) {
    for (int i = 0; i < n; ++i) h.Rt().Step(kStep);
  }
  Vector3 Velocity() const { return player->rigibody->Velocity(); }
  template <class S>
  bool In() const {
    return dynamic_cast<S*>(player->currentState.get()) != nullptr;
  }
};

TEST_F(Steering, StandsAndDancesUntilThePlayState) {
  Make();
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(20);
  EXPECT_TRUE(In<DanceBeforeStartGameState>());
  EXPECT_FLOAT_EQ(player->currentSpeed, 0.0f);
  EXPECT_EQ(player->TF()->Position(), Vector3(0.0f));

  // Released at Play: Idle at the first step; held: Run.
  ui.ReleaseJoystick();
  race->ChangeState(GameState::Play);
  FixedSteps(1);
  EXPECT_TRUE(In<IdleState>());
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  EXPECT_TRUE(In<RunState>());
}

TEST_F(Steering, SpeedsUpToTheTopSpeedAndRunsDownWithoutInput) {
  Make();
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  const float afterHold = player->currentSpeed;
  EXPECT_GT(afterHold, 0.0f);
  FixedSteps(10);
  EXPECT_NEAR(player->currentSpeed, afterHold + 10 * 5 * kStep, 1e-4f);
  EXPECT_NEAR(Velocity().z, player->currentSpeed, 1e-4f);
  EXPECT_NEAR(Velocity().x, 0.0f, 1e-5f);
  FixedSteps(200);
  EXPECT_FLOAT_EQ(player->currentSpeed, 10.0f);
  EXPECT_GT(player->TF()->Position().z, 10.0f);

  // Released: 0.1 less per step; the state stays Run until the step that reaches 0.
  ui.ReleaseJoystick();
  const float released = player->currentSpeed;
  int steps = 0;
  while (player->currentSpeed > 0.0f && steps < 500) {
    EXPECT_TRUE(In<RunState>());
    FixedSteps(1);
    ++steps;
    if (player->currentSpeed > 0.0f) EXPECT_NEAR(Velocity().z, player->currentSpeed, 1e-4f);
  }
  EXPECT_NEAR(steps, released / (5 * kStep), 1.0);
  EXPECT_TRUE(In<IdleState>());
  EXPECT_EQ(Velocity(), Vector3(0.0f));
}

TEST_F(Steering, TheStoredBuffServesThisRace) {
  struct Case {
    int stored;
    float moveSpeed, rollScale, timeImmortal;
  };
  const Case cases[] = {{0, 10, 0.2f, 2}, {1, 13, 0.2f, 2}, {2, 10, 0.28f, 2}, {3, 10, 0.2f, 7}, {4, 10, 0.2f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Make(c.stored);
    EXPECT_EQ(static_cast<int>(player->GetBuffType()), c.stored);
    EXPECT_FLOAT_EQ(player->moveSpeed, c.moveSpeed);
    EXPECT_FLOAT_EQ(player->GetSnowBallComponent()->GetRollScale(), c.rollScale);
    EXPECT_FLOAT_EQ(player->GetTimeImmortal(), c.timeImmortal);
    EXPECT_FALSE(player->isImmortal);  // the shield only lengthens later immortality
    Object::DestroyImmediate(player->GetGameObject());
    Object::DestroyImmediate(race->GetGameObject());
  }

  // With the speed buff the racer tops out at 13.
  Make(1);
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(300);
  EXPECT_FLOAT_EQ(player->currentSpeed, 13.0f);
}

TEST_F(Steering, TurnsTowardTheStickAtItsRotateSpeed) {
  Make();
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {1, 0}));
  const float before = vec3::SignedAngle(vec3::forward, player->TF()->Forward(), vec3::up);
  FixedSteps(5);
  const float turned = vec3::SignedAngle(vec3::forward, player->TF()->Forward(), vec3::up) - before;
  EXPECT_NEAR(turned, glm::degrees(5 * 3 * kStep), 0.5f);  // toward +x, 3 rad/s
  EXPECT_GT(turned, 0.0f);
  // The velocity follows the facing, never the stick.
  EXPECT_NEAR(vec3::Angle(Velocity(), player->TF()->Forward()), 0.0f, 0.1f);
  FixedSteps(60);
  EXPECT_NEAR(vec3::Angle(player->TF()->Forward(), vec3::right), 0.0f, 0.1f);

  // Straight back from facing +x turns the racer round as well.
  ASSERT_TRUE(ui.HoldJoystick(kStick, {-1, 0}));
  FixedSteps(80);
  EXPECT_NEAR(vec3::Angle(player->TF()->Forward(), vec3::left), 0.0f, 0.1f);
  EXPECT_NEAR(vec3::Magnitude(player->TF()->Forward()), 1.0f, 1e-4f);
}

TEST_F(Steering, OnABridgeRoadOnlyForwardAndBackCount) {
  Make();
  race->ChangeState(GameState::Play);
  player->isOnSnowRoadBridge = true;
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(50);
  const float speed = player->currentSpeed;
  ASSERT_GT(speed, 2.0f);

  // Sideways only slows down, and the racer keeps its facing.
  ASSERT_TRUE(ui.HoldJoystick(kStick, {1, 0}));
  FixedSteps(5);
  EXPECT_LT(player->currentSpeed, speed);
  EXPECT_NEAR(vec3::Angle(player->TF()->Forward(), vec3::forward), 0.0f, 0.01f);
  EXPECT_TRUE(In<RunState>());

  // Pulled back: the racer faces -z at once; the step's velocity is along the old facing.
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, -1}));
  EXPECT_NEAR(vec3::Angle(player->TF()->Forward(), vec3::back), 0.0f, 0.01f);
  FixedSteps(1);
  EXPECT_LT(Velocity().z, 0.0f);
  EXPECT_NEAR(Velocity().x, 0.0f, 1e-4f);
  EXPECT_TRUE(In<RunState>());
}

TEST_F(Steering, AKnockedFinishedFlyingOrSkiingRacerIsHeldInItsState) {
  Make();
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(20);
  struct Case {
    const char* name;
    std::shared_ptr<IState<Character>> (*make)();
    bool Character::*flag;
  };
  const Case cases[] = {
      {"Knock", []() -> std::shared_ptr<IState<Character>> { return std::make_shared<KnockState>(); },
       &Character::isDead},
      {"Win", []() -> std::shared_ptr<IState<Character>> { return std::make_shared<WinState>(); },
       &Character::isReachedFinishLine},
      {"Fly", []() -> std::shared_ptr<IState<Character>> { return std::make_shared<FlyState>(); }, &Character::isOnFly},
      {"Skiing", []() -> std::shared_ptr<IState<Character>> { return std::make_shared<SkiingState>(); },
       &Character::isOnSkiing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->ChangeState(c.make());
    player->*c.flag = true;  // the knock's own flag comes with the contact rules
    const IState<Character>* held = player->currentState.get();
    FixedSteps(5);
    EXPECT_EQ(Velocity(), Vector3(0.0f));
    EXPECT_EQ(player->currentState.get(), held);
    player->*c.flag = false;
    FixedSteps(1);
    EXPECT_TRUE(In<RunState>());
  }
}

TEST_F(Steering, OnASpringPadTheRacerWaitsAtItsCentreInIdle) {
  Make();
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(20);
  GameObject* lane = Hidden("SpringLane");
  auto* spring = lane->AddComponent<BridgeSpring>();
  GameObject* centre = GameObject::Create("Centre", lane->GetTransform());
  centre->GetTransform()->SetPosition(Vector3(3, 0, 40));
  spring->springCenterTransform = centre->GetTransform();
  lane->SetActive(true);

  player->isOnSpring = true;
  FixedSteps(1);
  EXPECT_TRUE(In<IdleState>());  // without a lane the racer only stops
  EXPECT_EQ(Velocity(), Vector3(0.0f));
  EXPECT_NE(player->TF()->Position(), Vector3(3, 0, 40));

  player->RememberSpringLane(spring);  // as the pad's contact would
  FixedSteps(3);
  EXPECT_EQ(player->TF()->Position(), Vector3(3, 0, 40));
  EXPECT_TRUE(In<IdleState>());
}

TEST_F(Steering, PauseAndTheEndsOfTheRaceStopTheRacerAtOnce) {
  Make();
  race->ChangeState(GameState::Play);
  ASSERT_TRUE(ui.HoldJoystick(kStick, {0, 1}));
  FixedSteps(30);
  for (GameState stop : {GameState::Pause, GameState::LossLevel}) {
    SCOPED_TRACE(EnumNames<GameState>::names[int(stop)]);
    ASSERT_GT(vec3::Magnitude(Velocity()), 1.0f);
    race->ChangeState(stop);
    FixedSteps(1);
    EXPECT_EQ(Velocity(), Vector3(0.0f));
    const Vector3 at = player->TF()->Position();
    FixedSteps(10);
    EXPECT_LT(vec3::Distance(player->TF()->Position(), at), 1e-4f);
    race->ChangeState(GameState::Play);  // refused after the loss
    FixedSteps(10);
  }
  EXPECT_EQ(Velocity(), Vector3(0.0f));
}

}  // namespace
