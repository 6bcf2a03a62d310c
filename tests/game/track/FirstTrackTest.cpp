// The first track end to end: the player's racer, steered by a scripted thumb, crosses
// every ground by its lane, a spring and a slide, and wins at the finish line.
#include <gtest/gtest.h>

#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowTrail/SnowGround.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TrackPilot.h"

using namespace engine;

namespace {

TEST(FirstTrack, ThePlayerCrossesEveryGroundByLaneSpringAndSlideAndWins) {
  Harness h;
  ASSERT_TRUE(h.LoadScene("Level_1"));
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  ASSERT_NE(race, nullptr);
  race->ChangeState(GameState::Play);

  TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
  Character* player = pilot.Player();
  ASSERT_NE(player, nullptr);
  // The player's lanes, one of each kind, in track order.
  ASSERT_NE(dynamic_cast<BridgeBase*>(TrackPilot::LaneOf(0)), nullptr);
  ASSERT_NE(dynamic_cast<BridgeSpring*>(TrackPilot::LaneOf(1)), nullptr);
  ASSERT_NE(dynamic_cast<BridgeSlide*>(TrackPilot::LaneOf(2)), nullptr);

  const double limit = 120.0;
  while (!race->IsState(GameState::FinishLevel) && Time::ElapsedDouble() < limit) pilot.Step();

  EXPECT_TRUE(race->IsState(GameState::FinishLevel));
  EXPECT_EQ(pilot.GroundsVisited(), (std::set<int>{0, 1, 2, 3}));
  EXPECT_LT(Time::ElapsedDouble(), 60.0);
  EXPECT_TRUE(TrackPilot::LaneOf(0)->IsOpenBridge());
  EXPECT_TRUE(pilot.Flew());
  EXPECT_TRUE(pilot.Skied());
  EXPECT_TRUE(player->isReachedFinishLine);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
  // The player left a trail on the end ground.
  const SnowGround* endSnow = SnowGroundController::GetInstance()->GetSnowGroundEnd()->SnowGroundEffect();
  ASSERT_NE(endSnow, nullptr);
  EXPECT_FALSE(endSnow->snowGroundAdvance.at(AgentType::Player).posList.empty());
}

}  // namespace
