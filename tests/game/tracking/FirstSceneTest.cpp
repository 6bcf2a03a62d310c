/*
 * Boots the game's first scene and checks that its three managers work together: the remote
 * switches arrive and hand the version to the game manager, analytics starts and writes events to
 * a file, and the hidden button opens the log console. The steps share one harness and run in
 * order, because the scene change at the end is compared with the manager pointers taken at the
 * start.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "engine/harness/UiDriver.h"
#include "engine/sdk/Analytics.h"

using namespace engine;

namespace {

// The game's first scene on its own settings: the bundled remote document, the
// analytics file in the data folder.
TEST(FirstScene, FetchesTheSwitchesStartsAnalyticsAndKeepsItsManagers) {
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  RemoteConfigData* remote = RemoteConfigData::GetInstance();
  GameManager* game = GameManager::GetInstance();
  TrackingManager* tracking = TrackingManager::GetInstance();
  ASSERT_TRUE(remote && game && tracking);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return remote->isGetDataConfigFromKorvane; }));
  EXPECT_TRUE(h.LogContains("Remote switches: isAdsAvailable=true"));
  EXPECT_EQ(game->newVersionApp, remote->newVersion);
  EXPECT_FALSE(game->newVersionApp.empty());

  // Analytics starts after a delay. An event sent before isCanFire turns true would be dropped,
  // and the last-line check below would fail.
  h.StepSeconds(2.5);
  ASSERT_TRUE(tracking->isCanFire());
  tracking->ActionCompleteLevel(1);
  std::ifstream in(Analytics::File());
  ASSERT_EQ(Analytics::File().parent_path(), h.DataDir());
  std::vector<std::string> names;
  // The file holds one JSON object per line, so each line is parsed on its own.
  for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line)["name"]);
  EXPECT_NE(std::find(names.begin(), names.end(), "Day"), names.end());
  EXPECT_EQ(names.back(), "action_complete_level");

  // Ten taps on the hidden button open the log console, which stays over every scene.
  UiDriver ui(h);
  for (int tap = 0; tap < 10; ++tap) ASSERT_TRUE(ui.Click("DebugButtonCanvas/DebugButton")) << tap;
  h.Step();
  EXPECT_TRUE(ui.IsVisible("GameManager/DebugWindow"));
  EXPECT_TRUE(ui.IsVisible("GameManager/DebugPopup"));
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step(2);
  EXPECT_TRUE(ui.IsVisible("GameManager/DebugWindow"));
  EXPECT_EQ(GameManager::GetInstance(), game);
  EXPECT_EQ(RemoteConfigData::GetInstance(), remote);
  EXPECT_EQ(TrackingManager::GetInstance(), tracking);
}

}  // namespace
