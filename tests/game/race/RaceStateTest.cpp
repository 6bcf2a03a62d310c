#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "RaceFixture.h"
#include "_InGame/Scripts/Character/BuffType.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"

using namespace engine;
using namespace race_test;

namespace {

struct RaceState : ::testing::Test {
  Harness h{RaceAssets()};
  GamePlayManager* m = nullptr;
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    m = MakeRaceState(h);
  }
};

TEST_F(RaceState, StartsReviewingTheMapAndRegistersItself) {
  EXPECT_EQ(GamePlayManager::GetInstance(), m);
  EXPECT_TRUE(m->IsState(GameState::WaitForReviewMap));
  EXPECT_FALSE(m->IsState(GameState::Play));
}

TEST(RaceStateTable, EveryChangeIsTakenUntilAFinalState) {
  const GameState all[] = {GameState::None,  GameState::WaitForReviewMap, GameState::Play,
                           GameState::Pause, GameState::FinishLevel,      GameState::LossLevel};
  for (GameState from : all) {
    for (GameState to : all) {
      SCOPED_TRACE(std::string(EnumNames<GameState>::names[int(from)]) + " -> " + EnumNames<GameState>::names[int(to)]);
      Harness fresh{RaceAssets()};
      ASSERT_TRUE(fresh.LoadScene("Empty"));
      GamePlayManager* g = MakeRaceState(fresh);
      g->ChangeState(from);
      const GameState reached = g->CurrentState();
      g->ChangeState(to);
      const bool final = reached == GameState::FinishLevel || reached == GameState::LossLevel;
      EXPECT_EQ(g->CurrentState(), final ? reached : to);
    }
  }
}

TEST_F(RaceState, AWinRaisesTheLevelOnceAndClearsTheBuff) {
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 7);
  PlayerPrefs::SetInt(KesmarsType::BuffType, static_cast<int>(BuffType::Shield_5Second));
  m->ChangeState(GameState::Play);
  m->ChangeState(GameState::FinishLevel);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 8);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType, -1), 0);

  // A bot over the line later, an interstitial closing late, the home button: all refused.
  PlayerPrefs::SetInt(KesmarsType::BuffType, 2);
  for (GameState late : {GameState::LossLevel, GameState::FinishLevel, GameState::Play, GameState::Pause}) {
    m->ChangeState(late);
    EXPECT_TRUE(m->IsState(GameState::FinishLevel));
  }
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 8);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType), 2);
}

TEST_F(RaceState, ALossKeepsTheLevelAndClearsTheBuff) {
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 7);
  PlayerPrefs::SetInt(KesmarsType::BuffType, static_cast<int>(BuffType::Speed_50Percent));
  m->ChangeState(GameState::LossLevel);
  EXPECT_TRUE(m->IsState(GameState::LossLevel));
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 7);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType, -1), 0);
  m->ChangeState(GameState::FinishLevel);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 7);
}

// Both endings report the level stored when the race ended, before a win raises it.
TEST(RaceStateAnalytics, EachEndingIsReportedWithTheStoredLevel) {
  for (GameState ending : {GameState::FinishLevel, GameState::LossLevel}) {
    Harness h{RaceAssets()};
    ASSERT_TRUE(h.LoadScene("Empty"));
    TrackingManager* tracking = GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
    ASSERT_TRUE(h.StepUntil([&] { return tracking->isCanFire(); }, 3.0));
    PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 7);
    GamePlayManager* race = MakeRaceState(h);
    race->ChangeState(GameState::Play);
    race->ChangeState(ending);
    race->ChangeState(GameState::FinishLevel);  // refused: reported once
    std::ifstream in(Analytics::File());
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["kind"] == "event") events.push_back(j["name"].get<std::string>() + " " + j["params"].dump());
    }
    const std::string expected = ending == GameState::FinishLevel ? R"(action_complete_level {"Level Completed":"7"})"
                                                                  : R"(action_loss_level {"Level Loss":"7"})";
    EXPECT_EQ(events, std::vector<std::string>{expected});
  }
}

TEST_F(RaceState, ASecondManagerGoesAtOnceAndEachSceneRegistersItsOwn) {
  GameObject* copy = Hidden("Copy");
  copy->AddComponent<GamePlayManager>();
  Ref<GameObject> copyRef = copy;
  copy->SetActive(true);
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(GamePlayManager::GetInstance(), m);

  Ref<GamePlayManager> first = m;
  ASSERT_TRUE(h.LoadScene("Empty"));
  EXPECT_FALSE(first);
  EXPECT_EQ(GamePlayManager::GetInstance(), nullptr);
  GamePlayManager* second = MakeRaceState(h);
  EXPECT_EQ(GamePlayManager::GetInstance(), second);
}

}  // namespace
