// Whole races headless on simulated time, for each race scene: with the player held still
// the bots cross every ground and one of them wins; a scripted player that wins ends the
// race in its favour; and the same seed and input give the same race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/BotNavigation.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TrackPilot.h"

using namespace engine;

namespace {

// Every race scene the bots race on.
const char* const kRaceScenes[] = {"Level_1", "Level_2"};
constexpr double kRaceLimit = 240.0;

struct BotLog {
  std::set<int> grounds;
  bool flew = false, skied = false;
  float start = 0, farthest = 0;
};

std::vector<BotNavigation*> Bots() {
  std::vector<BotNavigation*> bots;
  for (const Ref<Character>& c : CharacterGamePlayController::GetInstance()->GetListCharacter())
    if (auto* b = dynamic_cast<BotNavigation*>(c.Get())) bots.push_back(b);
  return bots;
}

// The lanes of `agent` on every ground that has one, in track order.
std::vector<BridgeBase*> LanesOf(AgentType agent) {
  std::vector<BridgeBase*> lanes;
  const SnowGroundController* track = SnowGroundController::GetInstance();
  for (int id = 0; id < int(track->dataGroundLevelModel.listDataGroundLevel.size()); ++id)
    if (BridgeBase* lane = track->GetBridgeOfGround(id, agent)) lanes.push_back(lane);
  return lanes;
}

// Loads `scene` at level 1 and starts its race at once, without the camera's intro.
GamePlayManager* StartRace(Harness& h, const char* scene) {
  if (!h.LoadScene(scene)) return nullptr;
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  if (race) race->ChangeState(GameState::Play);
  return race;
}

TEST(BotRace, WithThePlayerHeldStillTheBotsCrossEveryGroundAndOneWins) {
  for (const char* scene : kRaceScenes) {
    SCOPED_TRACE(scene);
    Harness h;
    GamePlayManager* race = StartRace(h, scene);
    ASSERT_NE(race, nullptr);
    const std::vector<BotNavigation*> bots = Bots();
    ASSERT_EQ(bots.size(), 3u);
    const int grounds = int(SnowGroundController::GetInstance()->dataGroundLevelModel.listDataGroundLevel.size());
    std::map<BotNavigation*, BotLog> logs;
    for (BotNavigation* b : bots) logs[b].start = logs[b].farthest = b->TF()->Position().z;
    while (!race->IsState(GameState::LossLevel) && Time::ElapsedDouble() < kRaceLimit) {
      h.Step();
      for (BotNavigation* b : bots) {
        BotLog& log = logs[b];
        if (b->CurrentGroundID >= 0) log.grounds.insert(b->CurrentGroundID);
        log.flew = log.flew || b->isOnFly;
        log.skied = log.skied || b->isOnSkiing;
        log.farthest = std::max(log.farthest, b->TF()->Position().z);
      }
    }
    ASSERT_TRUE(race->IsState(GameState::LossLevel));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 1);
    EXPECT_EQ(TrackPilot(h, "UICanvasGamePlay/Joystick").Player()->CurrentGroundID, 0);

    BotNavigation* winner = nullptr;
    for (BotNavigation* b : bots)
      if (b->isReachedFinishLine) winner = b;
    ASSERT_NE(winner, nullptr);
    // The winner crossed every ground by its own lanes, plain, spring and slide, all built.
    std::set<int> all;
    for (int id = 0; id < grounds; ++id) all.insert(id);
    EXPECT_EQ(logs[winner].grounds, all);
    EXPECT_TRUE(logs[winner].flew);
    EXPECT_TRUE(logs[winner].skied);
    for (BridgeBase* lane : LanesOf(winner->GetAgentType()))
      EXPECT_TRUE(lane->IsOpenBridge()) << lane->GetGameObject()->Name();
    // The others were racing too (they also hunt the player standing on the start ground).
    for (BotNavigation* b : bots) EXPECT_GT(logs[b].farthest, logs[b].start + 10.0f) << b->GetGameObject()->Name();
  }
}

TEST(BotRace, AScriptedPlayerThatWinsEndsTheRaceInItsFavourWithTheBotsRacing) {
  for (const char* scene : kRaceScenes) {
    SCOPED_TRACE(scene);
    Harness h;
    GamePlayManager* race = StartRace(h, scene);
    ASSERT_NE(race, nullptr);
    TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
    std::map<BotNavigation*, Vector3> starts;
    for (BotNavigation* b : Bots()) starts[b] = b->TF()->Position();
    while (!race->IsState(GameState::FinishLevel) && !race->IsState(GameState::LossLevel) &&
           Time::ElapsedDouble() < kRaceLimit)
      pilot.Step();
    EXPECT_TRUE(race->IsState(GameState::FinishLevel));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
    EXPECT_TRUE(pilot.Player()->isReachedFinishLine);
    for (auto [b, start] : starts) {
      EXPECT_FALSE(b->isReachedFinishLine);
      EXPECT_GT(vec3::Distance(b->TF()->Position(), start), 5.0f) << b->GetGameObject()->Name();
    }
  }
}

// One hash of every racer's position for each second of a race with the scripted player.
std::vector<uint64_t> RaceHashes(const char* scene, uint64_t seed, double seconds) {
  HarnessOptions options;
  options.seed = seed;
  Harness h(options);
  EXPECT_TRUE(h.LoadScene(scene));
  h.Step();
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
  std::vector<Character*> racers;
  for (const Ref<Character>& c : CharacterGamePlayController::GetInstance()->GetListCharacter())
    racers.push_back(c.Get());
  std::vector<uint64_t> hashes;
  const int perSecond = 60;
  for (int frame = 1; frame <= int(seconds * perSecond); ++frame) {
    pilot.Step();
    if (frame % perSecond) continue;
    uint64_t hash = 1469598103934665603ull;
    for (Character* c : racers) {
      const Vector3 p = c->TF()->Position();
      for (float v : {p.x, p.y, p.z}) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
      }
    }
    hashes.push_back(hash);
  }
  return hashes;
}

TEST(BotRace, TheSameSeedAndInputGiveTheSameRace) {
  for (const char* scene : kRaceScenes) {
    SCOPED_TRACE(scene);
    const std::vector<uint64_t> first = RaceHashes(scene, 7, 40.0);
    const std::vector<uint64_t> second = RaceHashes(scene, 7, 40.0);
    ASSERT_EQ(first.size(), 40u);
    for (size_t s = 0; s < first.size(); ++s) EXPECT_EQ(first[s], second[s]) << "second " << s + 1;
    // Another seed is another race.
    EXPECT_NE(RaceHashes(scene, 8, 40.0).back(), first.back());
  }
}

}  // namespace
