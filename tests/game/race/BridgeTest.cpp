#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"

using namespace engine;
using namespace race_test;

namespace {

float Built(const BridgeBase* lane) { return lane->holdRoadBridge->LocalScale().z; }

struct Lanes : ::testing::Test {
  Harness h{RaceAssets()};
  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
};

TEST_F(Lanes, FillGrowsTheRoadAndPushesTheBarrierUntilNinetyFivePercent) {
  struct Case {
    float built, value, road;
    bool open;
  };
  const Case cases[] = {
      {1.0f, 0.1f, 3.0f, false},  // 20 units of road per unit of value
      {9.0f, 0.0245f, 9.49f, false},
      {9.0f, 0.025f, 10.0f, true},  // 9.5 opens and snaps to the full length
      {9.9f, 0.05f, 10.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.built + c.value * 20);
    BridgeBase* lane = MakeLane(c.built);
    const Vector3 block = lane->blockRoadTransform->Position();
    lane->FillUpSnowRoadBridge(c.value);
    EXPECT_NEAR(Built(lane), c.road, 1e-5f);
    EXPECT_EQ(lane->IsOpenBridge(), c.open);
    EXPECT_EQ(lane->BlockRoadBridge()->ActiveSelf(), !c.open);
    // The barrier moves by the fill itself, not by the snap.
    const Vector3 moved = lane->blockRoadTransform->Position();
    EXPECT_NEAR(moved.z - block.z, c.value * 20, 1e-5f);
    EXPECT_FLOAT_EQ(moved.x, block.x);
    EXPECT_FLOAT_EQ(moved.y, block.y);
    EXPECT_NEAR(lane->GetRemainValueSnowBallToMaxScale(), 10.0f - c.road, 1e-5f);
    // x and y of the road stay.
    EXPECT_FLOAT_EQ(lane->holdRoadBridge->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(lane->holdRoadBridge->LocalScale().y, 0.2f);
  }
}

TEST_F(Lanes, AnOpenLaneStaysOpenAtFullLength) {
  BridgeBase* lane = MakeLane(9.6f);
  lane->FillUpSnowRoadBridge(0.01f);
  ASSERT_TRUE(lane->IsOpenBridge());
  lane->FillUpSnowRoadBridge(0.2f);
  EXPECT_TRUE(lane->IsOpenBridge());
  EXPECT_FLOAT_EQ(Built(lane), 10.0f);
  EXPECT_FLOAT_EQ(lane->GetRemainValueSnowBallToMaxScale(), 0.0f);
  EXPECT_FALSE(lane->BlockRoadBridge()->ActiveSelf());

  // A longer lane of the level opens at 95 % of its own length.
  BridgeBase* longer = MakeLane(18.0f);
  longer->targetZScaleValue = 20;
  longer->FillUpSnowRoadBridge(0.049f);
  EXPECT_FALSE(longer->IsOpenBridge());
  longer->FillUpSnowRoadBridge(0.001f);
  EXPECT_TRUE(longer->IsOpenBridge());
  EXPECT_FLOAT_EQ(Built(longer), 20.0f);
}

TEST_F(Lanes, ALaneWithoutARoadLogsAndStaysClosed) {
  BridgeBase* lane = MakeLane(1.0f);
  lane->holdRoadBridge.Reset();
  lane->FillUpSnowRoadBridge(1.0f);
  EXPECT_FALSE(lane->IsOpenBridge());
  EXPECT_TRUE(Log::Contains("has no road", LogLevel::Error));
}

TEST_F(Lanes, SpringAndSlideLanesKeepTheirDefaults) {
  BridgeSpring* spring = MakeLane<BridgeSpring>(1.0f);
  BridgeSlide* slide = MakeLane<BridgeSlide>(1.0f);
  EXPECT_FLOAT_EQ(spring->speedFly, 20.0f);
  EXPECT_FLOAT_EQ(spring->targetZScaleValue, 10.0f);
  EXPECT_FLOAT_EQ(slide->timeSkiing, 2.0f);
  EXPECT_FLOAT_EQ(slide->targetZScaleValue, 10.0f);
  EXPECT_FALSE(spring->IsOpenBridge());
}

TEST_F(Lanes, TheSlideDoorIsHiddenUntilARacerHasSlid) {
  GameObject* door = GameObject::Create("Door");
  BridgeSlide* slide = MakeLane<BridgeSlide>(1.0f);
  slide->doorEndSlideBridge = door;
  h.Step();
  EXPECT_FALSE(door->ActiveSelf());
  slide->EnableDoorEndSlideBridge();
  EXPECT_TRUE(door->ActiveSelf());
  h.StepSeconds(1);
  EXPECT_TRUE(door->ActiveSelf());
}

TEST_F(Lanes, EachSpringContactRunsItsOwnPadAnimation) {
  BridgeSpring* spring = MakeLane<BridgeSpring>(1.0f);
  GameObject* pad = GameObject::Create("Pad");
  pad->GetTransform()->SetLocalScale(Vector3(1, 0.2f, 1));
  spring->springTransform = pad->GetTransform();
  auto padY = [&] { return pad->GetTransform()->LocalScale().y; };

  spring->StartSpringing();
  h.StepSeconds(1.0);
  spring->StartSpringing();
  h.StepSeconds(0.95);
  EXPECT_FLOAT_EQ(padY(), 0.2f);  // the first run still waits out its 2 s
  h.StepSeconds(0.6);             // 2.55 s: the first run has shot the pad up to 2
  EXPECT_NEAR(padY(), 2.0f, 0.1f);
  h.StepSeconds(0.5);  // 3.05 s: the second run starts its own rise from where the first sinks
  const float during = padY();
  EXPECT_GT(during, 1.5f);
  h.StepSeconds(1.0);  // both sink toward 0.2 over 4 s, the second a second behind
  EXPECT_LT(padY(), during);
  h.StepSeconds(5.0);
  EXPECT_NEAR(padY(), 0.2f, 1e-4f);
  // The scale stays on the other axes.
  EXPECT_FLOAT_EQ(pad->GetTransform()->LocalScale().x, 1.0f);
}

}  // namespace
