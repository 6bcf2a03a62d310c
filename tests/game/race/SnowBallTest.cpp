#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/StateMachine/Character/IdleState.h"
#include "_InGame/Scripts/StateMachine/Character/KnockState.h"

using namespace engine;
using namespace race_test;

namespace {

struct SnowBall : ::testing::Test {
  Harness h{RaceAssets()};
  Character* racer = nullptr;
  SnowBallRoll* ball = nullptr;
  float dt = 0;

  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    racer = MakeRacer("Racer", AgentType::BlueBot);
    ball = racer->GetSnowBallComponent();
    Show(racer);
    h.Step();
    dt = static_cast<float>(h.Rt().Options().headlessDeltaTime);
  }
  float Shown() const { return ball->holdSnowBall->LocalScale().x; }
  // A closed lane whose barrier stands `gap` units ahead of the racer on its road.
  BridgeBase* Lane(float gap) {
    BridgeBase* lane = MakeLane(1.0f);
    lane->numberSnowBallToFillUpBridge = 2;
    lane->blockRoadTransform->SetPosition(racer->TF()->Position() + Vector3(0, 0, gap));
    racer->isOnGround = false;
    racer->isOnSnowRoadBridge = true;
    ball->SetBridgeBase(lane);
    return lane;
  }
};

TEST_F(SnowBall, AStandingRacersBallNeitherSpinsGrowsNorPays) {
  racer->isOnGround = true;
  racer->currentSpeed = 0.5f;  // 0.5 x 0.2 = 0.1, not above it
  h.Step(10);
  EXPECT_FLOAT_EQ(ball->GetRotationAngle(), 0.0f);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);
  racer->currentSpeed = -0.5f;
  h.Step(10);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);

  racer->currentSpeed = 0.51f;
  h.Step();
  EXPECT_GT(ball->GetSnowBallScaleValue(), 0.5f);
  EXPECT_NEAR(ball->GetRotationAngle(), 0.51f * 100 * dt, 1e-4f);
}

TEST_F(SnowBall, GrowsOnSnowBySpeedTimesRollScaleUpToSix) {
  racer->isOnGround = true;
  racer->currentSpeed = 6;
  h.StepSeconds(1.0);
  // A bot at speed 6 with 0.2 grows 1.2 a second; the shown size follows a frame behind.
  EXPECT_NEAR(ball->GetSnowBallScaleValue(), 0.5f + 1.2f, 0.03f);
  EXPECT_NEAR(Shown(), ball->GetSnowBallScaleValue(), 6 * 0.2f * dt + 1e-4f);

  struct Case {
    float from;
    bool grows;
  };
  for (Case c : {Case{0.1f, true}, Case{5.99f, true}, Case{6.0f, true}, Case{6.01f, false}}) {
    SCOPED_TRACE(c.from);
    ball->scaleValue = c.from;
    h.Step();
    const float expected = std::max(c.from, 0.5f) + (c.grows ? 6 * 0.2f * dt : 0.0f);
    EXPECT_NEAR(ball->GetSnowBallScaleValue(), expected, 1e-5f);
  }
}

TEST_F(SnowBall, SpinsAboutXWrappingPast360) {
  racer->currentSpeed = 6;  // in the air: spins only
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);
  EXPECT_GE(ball->GetRotationAngle(), 0.0f);
  EXPECT_LT(ball->GetRotationAngle(), 360.0f + 6 * 100 * dt);
  EXPECT_LT(quat::Angle(ball->TF()->LocalRotation(), quat::Euler(ball->GetRotationAngle(), 0, 0)), 1e-2f);
}

TEST_F(SnowBall, PaysIntoAClosedLaneOnlyNextToTheBarrier) {
  ball->scaleValue = 3;
  BridgeBase* far = Lane(1.5f);
  racer->currentSpeed = 5;
  h.Step(5);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 3.0f);
  EXPECT_FLOAT_EQ(Shown(), 3.0f);
  EXPECT_FLOAT_EQ(far->holdRoadBridge->LocalScale().z, 1.0f);

  BridgeBase* near = Lane(1.49f);
  h.Step();
  // Shrinks by rollDescale x speed x price x dt, pays speed x rollDescale x dt / 6 (x 20 road).
  EXPECT_NEAR(ball->GetSnowBallScaleValue(), 3.0f - 0.5f * 5 * 2 * dt, 1e-5f);
  EXPECT_NEAR(near->holdRoadBridge->LocalScale().z, 1.0f + 20 * 5 * 0.5f * dt / 6, 1e-5f);
  EXPECT_FLOAT_EQ(Shown(), ball->GetSnowBallScaleValue());

  // Without the road flag, or without a lane, nothing is paid.
  const float size = ball->GetSnowBallScaleValue();
  racer->isOnSnowRoadBridge = false;
  h.Step();
  ball->SetBridgeBase(nullptr);
  racer->isOnSnowRoadBridge = true;
  h.Step();
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), size);
}

TEST_F(SnowBall, PaysAnywhereOnAnOpenLaneUntilItIsGone) {
  ball->scaleValue = 0.05f;
  BridgeBase* lane = Lane(30.0f);
  lane->BlockRoadBridge()->SetActive(false);
  racer->currentSpeed = 5;
  h.Step();
  EXPECT_LT(ball->GetSnowBallScaleValue(), 0.05f);
  h.Step(10);
  // The last payment leaves the size just below zero; then paying stops, and the ball
  // shows a tiny positive scale, never zero or negative.
  const float size = ball->GetSnowBallScaleValue();
  EXPECT_LE(size, 0.0f);
  EXPECT_GT(size, -0.5f * 5 * 2 * dt - 1e-5f);
  const float built = lane->holdRoadBridge->LocalScale().z;
  h.Step(5);
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), size);
  EXPECT_FLOAT_EQ(lane->holdRoadBridge->LocalScale().z, built);
  EXPECT_FLOAT_EQ(Shown(), SnowBallRoll::kMinShownScale);
}

TEST_F(SnowBall, ExplosionKeepsTheSizeAndAResetBringsBackTheStart) {
  ball->scaleValue = 4;
  ball->ExplosionSnowBall();
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 4.0f);
  EXPECT_FALSE(ball->ColliderSnowBall()->IsEnabled());
  ball->ResetAllAttributesSnowBall();
  EXPECT_FLOAT_EQ(ball->GetSnowBallScaleValue(), 0.5f);
  EXPECT_FLOAT_EQ(Shown(), 0.5f);
  EXPECT_TRUE(ball->ColliderSnowBall()->IsEnabled());
}

TEST_F(SnowBall, AnObstacleKnocksDownTheRacerUnlessItIsDownOrImmortal) {
  auto obstacleAt = [&](const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("Obstacle");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    go->GetTransform()->SetPosition(ball->TF()->Position());
    return go;
  };
  struct Case {
    bool dead, immortal, knocked;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "dead " << c.dead << ", immortal " << c.immortal);
    racer->ChangeState(std::make_shared<IdleState>());
    racer->isDead = c.dead;
    racer->isImmortal = c.immortal;
    GameObject* obstacle = obstacleAt("Obstacle");
    h.Step(3);
    EXPECT_EQ(dynamic_cast<KnockState*>(racer->currentState.get()) != nullptr, c.knocked);
    Object::Destroy(obstacle);
    h.Step(3);
  }
  // Another trigger does nothing.
  racer->ChangeState(std::make_shared<IdleState>());
  racer->isDead = false;
  GameObject* other = obstacleAt("Sign");
  other->SetTag("Untagged");
  h.Step(3);
  EXPECT_NE(dynamic_cast<IdleState*>(racer->currentState.get()), nullptr);
}

TEST_F(SnowBall, ABigBallRollsBesideItsRacerNotIntoAWall) {
  // Radius 1 (trigger 0.5 at scale 2), its centre 1 ahead of the racer at the origin.
  ball->holdSnowBall->SetLocalScale(Vector3(2.0f));
  auto wallAt = [&](const Vector3& position, const Vector3& size, bool trigger) {
    GameObject* go = GameObject::Create("Wall");
    go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetLocalScale(size);
    return go;
  };
  struct Case {
    const char* name;
    Vector3 position, size;
    bool trigger;
    Vector3 center;  // where the ball's centre ends
  };
  const Case cases[] = {
      {"side wall, face at x 0.8", {1.3f, 0, 0}, {1, 3, 20}, false, {-0.2f, 0, 1}},
      {"wall ahead, face at z 1.5", {0, 0, 2.0f}, {20, 3, 1}, false, {0, 0, 0.5f}},
      {"a trigger is no wall", {1.3f, 0, 0}, {1, 3, 20}, true, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* wall = wallAt(c.position, c.size, c.trigger);
    h.Step(2);
    const Vector3 center = ball->TF()->Position();
    EXPECT_NEAR(center.x, c.center.x, 1e-3f);
    EXPECT_NEAR(center.z, c.center.z, 1e-3f);
    Object::Destroy(wall);
    h.Step(2);
    // With the wall gone the ball is back in front of its racer.
    EXPECT_NEAR(ball->TF()->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(ball->TF()->Position().z, 1.0f, 1e-4f);
  }
}

TEST_F(SnowBall, BuffsSetTheGrowthFactor) {
  EXPECT_FLOAT_EQ(ball->GetRollScale(), 0.2f);  // the level's value until a buff call
  ball->SetBuffStatus(true);
  EXPECT_FLOAT_EQ(ball->GetRollScale(), 0.3f);
  ball->SetBuffStatus(false);
  EXPECT_FLOAT_EQ(ball->GetRollScale(), 0.2f);
  ball->SetBuffRollScalePlayer(0.28f);
  EXPECT_FLOAT_EQ(ball->GetRollScale(), 0.28f);
  EXPECT_EQ(ball->GetOwnerSnowBall(), racer);
}

}  // namespace
