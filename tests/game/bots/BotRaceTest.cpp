// Whole races headless on simulated time, on every track of the level table: with the
// player held still the bots cross every ground and one of them wins, the same seed giving
// the same race; a scripted player that wins ends the race in its favour; and the same
// seed and input give the same race, second by second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "BotFixture.h"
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

// The tracks the second-by-second comparison runs on.
const char* const kRaceScenes[] = {"Level_1", "Level_2"};
constexpr double kRaceLimit = 240.0;
// Every track is short enough for a bot to win well within this much game time.
constexpr double kBotTrackTime = 90.0;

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

struct BotRaceResult {
  std::string winner;
  double seconds = 0;
  Vector3 at;
};

// One race with the player held still, checked as it goes: the bots cross every ground by
// their own lanes and one of them wins.
BotRaceResult RaceWithThePlayerHeldStill(const std::string& scene, uint64_t seed) {
  HarnessOptions options;
  options.seed = seed;
  Harness h(options);
  BotRaceResult result;
  GamePlayManager* race = StartRace(h, scene.c_str());
  if (!race) {
    ADD_FAILURE() << scene << " does not load";
    return result;
  }
  const std::vector<BotNavigation*> bots = Bots();
  EXPECT_EQ(bots.size(), 3u);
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
  result.seconds = Time::ElapsedDouble();
  EXPECT_TRUE(race->IsState(GameState::LossLevel));
  EXPECT_LT(result.seconds, kBotTrackTime) << "a bot needs too long for this track";
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 1);
  EXPECT_EQ(TrackPilot(h, "UICanvasGamePlay/Joystick").Player()->CurrentGroundID, 0);

  BotNavigation* winner = nullptr;
  for (BotNavigation* b : bots)
    if (b->isReachedFinishLine) winner = b;
  if (!winner) {
    ADD_FAILURE() << "no bot won";
    return result;
  }
  result.winner = winner->GetGameObject()->Name();
  result.at = winner->TF()->Position();
  // The winner crossed every ground by its own lanes, every kind it has all built: a
  // spring lane threw it, a slide lane took it down.
  std::set<int> all;
  for (int id = 0; id < grounds; ++id) all.insert(id);
  EXPECT_EQ(logs[winner].grounds, all);
  bool springs = false, slides = false;
  for (BridgeBase* lane : LanesOf(winner->GetAgentType())) {
    EXPECT_TRUE(lane->IsOpenBridge()) << lane->GetGameObject()->Name();
    springs = springs || lane->GetGameObject()->CompareTag("BridgeSpring");
    slides = slides || lane->GetGameObject()->CompareTag("BridgeSlide");
  }
  EXPECT_EQ(logs[winner].flew, springs);
  EXPECT_EQ(logs[winner].skied, slides);
  // The others were racing too (they also hunt the player standing on the start ground).
  for (BotNavigation* b : bots) EXPECT_GT(logs[b].farthest, logs[b].start + 10.0f) << b->GetGameObject()->Name();
  return result;
}

class TrackRace : public bot_test::LevelTableTest {};

// Under the sanitizers a race takes minutes: that build races the first, the second (the
// shortest) and the last (the longest) track; the release build races them all.
bool RacedInThisBuild(int level) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  return level == 1 || level == 2 || level == bot_test::kLevels;
#endif
#endif
  return level > 0;
}

TEST_P(TrackRace, WithThePlayerHeldStillABotWinsAndTheSameSeedGivesTheSameRace) {
  if (!RacedInThisBuild(GetParam())) GTEST_SKIP() << "the sanitizer build races three tracks of the table";
  SCOPED_TRACE(scene_);
  const BotRaceResult first = RaceWithThePlayerHeldStill(scene_, 7);
  ASSERT_FALSE(first.winner.empty());
  const BotRaceResult again = RaceWithThePlayerHeldStill(scene_, 7);
  EXPECT_EQ(again.winner, first.winner);
  EXPECT_EQ(again.seconds, first.seconds);
  EXPECT_EQ(again.at, first.at);
}

TEST_P(TrackRace, AScriptedPlayerThatWinsEndsTheRaceInItsFavourWithTheBotsRacing) {
  if (!RacedInThisBuild(GetParam())) GTEST_SKIP() << "the sanitizer build races three tracks of the table";
  SCOPED_TRACE(scene_);
  Harness h;
  GamePlayManager* race = StartRace(h, scene_.c_str());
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
  const int grounds = int(SnowGroundController::GetInstance()->dataGroundLevelModel.listDataGroundLevel.size());
  std::set<int> landed;
  for (int id : pilot.GroundsVisited())
    if (id >= 0) landed.insert(id);
  EXPECT_EQ(int(landed.size()), grounds);
  for (auto [b, start] : starts) {
    EXPECT_FALSE(b->isReachedFinishLine);
    EXPECT_GT(vec3::Distance(b->TF()->Position(), start), 5.0f) << b->GetGameObject()->Name();
  }
}

INSTANTIATE_TEST_SUITE_P(LevelTable, TrackRace, ::testing::Range(1, bot_test::kLevels + 1),
                         bot_test::LevelTableTest::Name);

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
