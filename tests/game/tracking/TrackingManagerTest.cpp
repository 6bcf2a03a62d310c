/*
 * Checks the analytics start-up, the events and user properties it writes, and the stored user
 * record with its day count and play time. Each test runs the game on a headless clock with a
 * fixed start date, steps it in game time, and then reads back the analytics file and the
 * "properties" entry in PlayerPrefs. The start-up comes first in the flow: until the SDK is
 * available there is no record and events are dropped. After that the day check and the one-second
 * counter update the record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// Reads the whole file again on each call, so the result is current as of that moment. A file that
// does not exist yet gives an empty list. ordered_json keeps the keys as they were written, which
// lets the tests compare parameter order.
std::vector<ordered_json> Lines() {
  std::vector<ordered_json> out;
  std::ifstream in(Analytics::File());
  for (std::string line; std::getline(in, line);) out.push_back(ordered_json::parse(line));
  return out;
}

// The user-property lines, as "Day=2".
std::vector<std::string> Properties() {
  std::vector<std::string> out;
  for (const ordered_json& l : Lines())
    if (l["kind"] == "userProperty") out.push_back(l["name"].get<std::string>() + "=" + l["value"].get<std::string>());
  return out;
}

// The extra settings are appended after the clock's start, for tests that also change the SDK
// status or the platform.
HarnessOptions At(const std::string& start, std::vector<std::pair<std::string, std::string>> more = {}) {
  HarnessOptions o;
  o.settings = {{"clock.headlessStart", start}};
  o.settings.insert(o.settings.end(), more.begin(), more.end());
  return o;
}

TrackingManager* Create() { return GameObject::Create("TrackingManager")->AddComponent<TrackingManager>(); }

// Launched and past the start-up with the SDK available.
TrackingManager* Started(Harness& h) {
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. On a time-out
  // the failure is reported and the caller still gets the manager.
  TrackingManager* t = Create();
  EXPECT_TRUE(h.StepUntil([&] { return t->isCanFire(); }, 3.0));
  return t;
}

TEST(TrackingStartUp, WaitsThenRetriesAnUnavailableSdkEveryHalfSecond) {
  Harness h(At("2025-03-01T08:00:00Z", {{"analytics.dependencyStatus", "UnavailableUpdating"}}));
  TrackingManager* t = Create();
  std::vector<double> retries;
  size_t seen = 0;
  // Notes the game time whenever the error count has grown since the last step, so the list holds
  // one time per failed attempt.
  auto record = [&] {
    const size_t n = Log::Count("Could not resolve all Korvane dependencies: UnavailableUpdating", LogLevel::Error);
    if (n > seen) retries.push_back(Time::ElapsedDouble()), seen = n;
  };
  // Stops just short of the first attempt at 1.5 seconds. The events sent in this phase must leave
  // no line in the file, which is checked at the end.
  while (Time::ElapsedDouble() < 1.45) {
    h.Step();
    t->ActionRateUs();
  }
  EXPECT_FALSE(h.LogContains("Init korvane load", LogLevel::Error));
  while (Time::ElapsedDouble() < 3.1) {
    h.Step();
    record();
    t->ActionRateUs();  // dropped while the SDK is not started
  }
  // Attempts at 1.5, 2.0, 2.5 and 3.0 seconds fall before 3.1; the fifth would come at 3.5.
  ASSERT_EQ(retries.size(), 4u);
  EXPECT_NEAR(retries[0], 1.5, 0.05);
  for (size_t i = 1; i < retries.size(); ++i) EXPECT_NEAR(retries[i] - retries[i - 1], 0.5, 0.05) << i;
  EXPECT_FALSE(t->initKorvane);
  EXPECT_FALSE(t->userProperties);
  EXPECT_FALSE(PlayerPrefs::HasKey("properties"));

  Analytics::SetDependencyStatus(AnalyticsStatus::Available);
  // The limit of 0.6 seconds covers one retry interval of 0.5, so the next attempt has to succeed.
  ASSERT_TRUE(h.StepUntil([&] { return t->initKorvane; }, 0.6));
  EXPECT_TRUE(h.LogContains("Init korvane", LogLevel::Error));
  EXPECT_TRUE(t->isCanFire());
  ASSERT_TRUE(t->userProperties);
  EXPECT_EQ(Properties(), std::vector<std::string>{"Day=1"});
  t->ActionRateUs();
  const auto lines = Lines();
  // The two lines are the Day property sent by the start-up and the event just sent.
  ASSERT_EQ(lines.size(), 2u);  // nothing from before the start
  EXPECT_EQ(lines[1]["name"], "action_rate_us");
}

TEST(TrackingStartUp, ALaterCopyGoesAtTheEndOfTheFrame) {
  Harness h(At("2025-03-01T08:00:00Z"));
  TrackingManager* first = Create();
  Ref<TrackingManager> copy = Create();
  // The copy is still alive here, because it is removed when the frame ends and not during its
  // creation.
  EXPECT_TRUE(copy);
  h.Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(TrackingManager::GetInstance(), first);
  h.StepSeconds(2.5);
  // A single start-up line shows that the copy did not run a second one.
  EXPECT_EQ(Log::Count("Init korvane load", LogLevel::Error), 1u);
}

// The engine-editor case: a blank record, no SDK start, and every sender silent.
TEST(TrackingStartUp, OffAMobileBuildNothingIsSent) {
  Harness h(At("2025-03-01T08:00:00Z", {{"platform.mobile", "false"}}));
  TrackingManager* t = Create();
  h.StepSeconds(2.5);
  EXPECT_TRUE(h.LogContains("create new user"));
  EXPECT_FALSE(h.LogContains("Init korvane load", LogLevel::Error));
  ASSERT_TRUE(t->userProperties);
  // The blank record stays at day 0, whereas a first launch on a mobile build counts day 1.
  EXPECT_EQ(t->userProperties->dayOpen, 0);
  EXPECT_FALSE(t->isCanFire());
  t->ActionBuySkinInShop(3, 250);
  t->UserProperties("Day", 4);
  // Even the file is missing, so neither the event nor the property got as far as writing.
  EXPECT_FALSE(std::filesystem::exists(Analytics::File()));
}

TEST(TrackingSenders, EachSendsItsEventWithItsParametersInOrder) {
  Harness h(At("2025-03-01T08:00:00Z"));
  TrackingManager* t = Started(h);
  // params is the exact JSON text, so the test fixes names, order and types together. Numbers
  // travel as strings: ActionBuySkinInShop(3, 250) gives "3" and "250".
  struct Case {
    std::function<void(TrackingManager&)> send;
    const char* name;
    const char* params;
  };
  // Some event names differ from their method's, such as action_back_home and
  // action_reconnect_networks, and are checked as sent. Empty texts, a negative amount and the
  // largest int are sent on unchanged. RevenueReward takes five values and adds the platform and
  // the currency itself.
  const std::vector<Case> cases = {
      {[](TrackingManager& m) { m.ActionBackHomeWhenPlayGame(); }, "action_back_home_when_play_game", "{}"},
      {[](TrackingManager& m) { m.ActionBackHomeWhenPopupBuffItemRetryGameShowing(); }, "action_back_home", "{}"},
      {[](TrackingManager& m) { m.ActionClickResetPlayerInGame(); }, "action_click_reset_player_in_game", "{}"},
      {[](TrackingManager& m) { m.ActionClickRetryWithItem("Speed_50Percent"); }, "action_click_retry_with_item",
       R"({"Item":"Speed_50Percent"})"},
      {[](TrackingManager& m) { m.ActionClickRetryWithItem(""); }, "action_click_retry_with_item", R"({"Item":""})"},
      {[](TrackingManager& m) { m.ActionClickRetryNoItem(); }, "action_click_retry_no_item", "{}"},
      {[](TrackingManager& m) { m.ActionClickStartWithItem("Shield_5Second"); }, "action_click_start_with_item",
       R"({"Item":"Shield_5Second"})"},
      {[](TrackingManager& m) { m.ActionClickStartNoItem(); }, "action_click_start_no_item", "{}"},
      {[](TrackingManager& m) { m.ActionClickUnlockNewSkinWhenCompleteLevel(); },
       "action_click_unlock_new_skin_when_complete_level", "{}"},
      {[](TrackingManager& m) { m.ActionClickDoubleGold(-40); }, "action_click_double_gold",
       R"({"Gold Double":"-40"})"},
      {[](TrackingManager& m) { m.ActionCompleteLevel(7); }, "action_complete_level", R"({"Level Completed":"7"})"},
      {[](TrackingManager& m) { m.ActionLossLevel(2147483647); }, "action_loss_level",
       R"({"Level Loss":"2147483647"})"},
      {[](TrackingManager& m) { m.ActionBuySkinInShop(3, 250); }, "action_buy_skin_in_shop",
       R"({"ID Skin":"3","Price":"250"})"},
      {[](TrackingManager& m) { m.ActionWatchAdsToUnlockSkinInShop(5); }, "action_watch_ads_to_unlock_skin_in_shop",
       R"({"ID Skin":"5"})"},
      {[](TrackingManager& m) { m.ActionReconnectNetwork(); }, "action_reconnect_networks", "{}"},
      {[](TrackingManager& m) { m.ActionRateUs(); }, "action_rate_us", "{}"},
      {[](TrackingManager& m) { m.ActionUpdateNewVersion("1.4.0"); }, "action_update_new_version",
       R"({"version":"1.4.0"})"},
      {[](TrackingManager& m) { m.ad_banner_collap_show(); }, "ad_banner_collap_show", "{}"},
      {[](TrackingManager& m) { m.ad_banner_collap_load_success(); }, "ad_banner_collap_load_success", "{}"},
      {[](TrackingManager& m) { m.ad_banner_collap_load_failed("No fill."); }, "ad_banner_collap_load_failed",
       R"({"Error":"No fill."})"},
      {[](TrackingManager& m) { m.ad_banner_show("Vintrel"); }, "ad_banner_show", R"({"Net":"Vintrel"})"},
      {[](TrackingManager& m) { m.ad_inter_show("Vintrel"); }, "ad_inter_show", R"({"Net":"Vintrel"})"},
      {[](TrackingManager& m) { m.ad_open_show(); }, "ad_open_show", "{}"},
      {[](TrackingManager& m) { m.ad_reward_show(""); }, "ad_reward_show", R"({"Net":""})"},
      {[](TrackingManager& m) { m.ad_native_show(); }, "ad_native_show", "{}"},
      {[](TrackingManager& m) { m.ad_native_show_failed(); }, "ad_native_show_failed", "{}"},
      {[](TrackingManager& m) { m.RevenueReward("house", "unit/1", "0.0012", "home", "banner"); },
       "ad_impression_studio",
       R"({"ad_platform":"orvex","ad_source":"house","ad_unit_name":"unit/1","currency":"USD","value":"0.0012",)"
       R"("placement":"home","ad_format":"banner"})"},
  };
  for (const Case& c : cases) {
    // The start-up has already written its Day property, so the test compares the growth of the
    // file and not its total length.
    const size_t before = Lines().size();
    c.send(*t);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), before + 1) << c.name;
    EXPECT_EQ(lines.back()["kind"], "event") << c.name;
    EXPECT_EQ(lines.back()["name"], c.name);
    EXPECT_EQ(lines.back()["params"].dump(), c.params) << c.name;
  }
}

// One start of the game and what it must leave behind.
struct Launch {
  const char* at;        // the headless clock's start
  int dayOpen;           // after the start-up and the day check
  const char* property;  // the "Day" sent by this launch, or empty
};

// One launch of the game on a data folder kept between launches.
void RunLaunch(const std::filesystem::path& data, const Launch& l) {
  // The harness lives for this call, so one launch has ended before the next opens the same
  // folder.
  HarnessOptions o = At(l.at);
  o.dataDir = data;
  Harness h(o);
  // The analytics file keeps the lines of earlier launches. On the third launch it already holds
  // "Day=1", and cutting off that one entry leaves "Day=2" as sent by this launch.
  const size_t before = Properties().size();
  TrackingManager* t = Create();
  // Long enough for the start-up at about 1.5 seconds and the day check at about 2.
  h.StepSeconds(2.2);
  ASSERT_TRUE(t->userProperties) << l.at;
  EXPECT_EQ(t->userProperties->dayOpen, l.dayOpen) << l.at;
  const std::vector<std::string> all = Properties();
  const std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(sent, *l.property ? std::vector<std::string>{l.property} : std::vector<std::string>{}) << l.at;
  std::string error;
  // The stored text is read as well as the live record, because the next launch knows the day
  // count from the store alone.
  auto stored = UserProperties::FromJson(PlayerPrefs::GetString("properties"), error);
  ASSERT_TRUE(stored) << error;
  EXPECT_EQ(stored->dayOpen, l.dayOpen) << l.at;
}

// Days are calendar dates: across a month's end, and a month later on the same day of
// the month, a launch counts a new day; a second launch on the same date does not.
TEST(TrackingDays, EachNewCalendarDateCountsOnce) {
  const std::filesystem::path data = testing::TempDir() + "frostlane-days-" + std::to_string(::getpid());
  // Clears what a stopped run with the same process id may have left, since an old record would
  // shift the day count.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  // The launch at 00:05 comes ten minutes after the previous one and still counts, so the date
  // decides and not the hours passed. 1 February and 1 March share a day of the month, and the two
  // 1 March launches share day and month, so the comparison needs the full date.
  for (const Launch& l : {Launch{"2025-01-31T23:50:00Z", 1, "Day=1"}, Launch{"2025-01-31T23:55:00Z", 1, ""},
                          Launch{"2025-02-01T00:05:00Z", 2, "Day=2"}, Launch{"2025-02-01T18:00:00Z", 2, ""},
                          Launch{"2025-03-01T09:00:00Z", 3, "Day=3"}, Launch{"2026-03-01T09:00:00Z", 4, "Day=4"}})
    RunLaunch(data, l);
  std::filesystem::remove_all(data);
}

TEST(TrackingRecord, FirstRunRecordThenPlayTimeSavedEveryFifthSecond) {
  Harness h(At("2025-03-01T08:00:00Z"));
  TrackingManager* t = Started(h);
  // The year 1 date marks a record that has not been dated yet. The day count is already 1.
  EXPECT_EQ(PlayerPrefs::GetString("properties"),
            R"({"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0})");
  h.StepSeconds(0.6);  // the day check dates the first day without counting it
  std::string error;
  auto dated = UserProperties::FromJson(PlayerPrefs::GetString("properties"), error);
  ASSERT_TRUE(dated) << error;
  bool utc = false;
  // The clock started at 08:00:00 and the check runs two seconds later. The 50 ms allowed below
  // cover the step in which it falls.
  const auto checkedAt = *UserProperties::ParseDate("2025-03-01T08:00:02Z", utc);
  EXPECT_LT(std::chrono::abs(dated->dateFO - checkedAt), std::chrono::milliseconds(50));
  EXPECT_TRUE(dated->dateFOUtc);
  EXPECT_EQ(dated->dayOpen, 1);

  // (seconds of play stored, when): one save every fifth one-second tick.
  std::vector<std::pair<int, double>> saves;
  while (Time::ElapsedDouble() < 18.2) {
    h.Step();
    const int stored = UserProperties::FromJson(PlayerPrefs::GetString("properties"), error)->timePlay;
    // The first entry waits for a value other than 0, and later ones for a change from the last
    // save, so each save is noted once with its time.
    if (saves.empty() ? stored != 0 : stored != saves.back().first) saves.emplace_back(stored, Time::ElapsedDouble());
  }
  ASSERT_EQ(saves.size(), 3u);
  for (size_t i = 0; i < saves.size(); ++i) {
    EXPECT_EQ(saves[i].first, 5 * static_cast<int>(i + 1));
    // The counter begins at about 1.5 seconds, which puts the saves of 5, 10 and 15 at 6.5, 11.5
    // and 16.5.
    EXPECT_NEAR(saves[i].second, 1.5 + 5.0 * static_cast<double>(i + 1), 0.3) << i;
  }
  // The live counter runs ahead of the store: the sixteenth tick falls at about 17.5 seconds,
  // while the last save holds 15.
  EXPECT_EQ(t->userProperties->timePlay, 16);
  EXPECT_EQ(Properties(), std::vector<std::string>{"Day=1"});

  t->userProperties->UpdateLevel(3);
  // A level below the highest one reached sends no property.
  t->userProperties->UpdateLevel(2);
  EXPECT_EQ(Properties(), (std::vector<std::string>{"Day=1", "Level=3"}));
}

// With the SDK never available there is no record: the counter and the day check run
// and leave the store alone.
TEST(TrackingRecord, NoRecordIsTouchedBeforeItExists) {
  Harness h(At("2025-03-01T08:00:00Z", {{"analytics.dependencyStatus", "UnavailableMissing"}}));
  TrackingManager* t = Create();
  // Twelve seconds would take in the day check and two play-time saves if a record existed.
  h.StepSeconds(12);
  EXPECT_FALSE(t->userProperties);
  EXPECT_FALSE(PlayerPrefs::HasKey("properties"));
}

TEST(TrackingRecord, AMalformedRecordIsMovedAsideAndAFreshOneStarts) {
  // Broken syntax, a wrong top-level type, a text for a number, a number too large, a date that
  // does not exist and a text that is no date. 4294967297 is 2^32 + 1, so a wrapping read would
  // have passed it off as day 1.
  for (const char* bad : {"{oops", "[1,2]", R"({"dayOpen":"two"})", R"({"dayOpen":4294967297})",
                          R"({"dateFO":"2025-02-30T00:00:00"})", R"({"dateFO":"yesterday"})"}) {
    Harness h(At("2025-03-01T08:00:00Z"));
    // Stored before the manager is created, because the start-up reads it.
    PlayerPrefs::SetString("properties", bad);
    TrackingManager* t = Started(h);
    EXPECT_TRUE(h.LogContains("The stored user record \"properties\" is malformed", LogLevel::Error)) << bad;
    // The bad text is kept unchanged under a second key, so starting afresh does not lose it.
    EXPECT_EQ(PlayerPrefs::GetString("properties.malformed"), bad);
    ASSERT_TRUE(t->userProperties) << bad;
    EXPECT_EQ(t->userProperties->dayOpen, 1) << bad;
    EXPECT_EQ(Properties(), std::vector<std::string>{"Day=1"}) << bad;
  }
}

TEST(TrackingRecord, StoredFormRoundTrips) {
  struct Case {
    const char* text;
    const char* written;  // after reading it back
  };
  // The first case must come back unchanged, with its fraction of a second and its Z. The second
  // has no Z and gets none, and its date exists because 2024 is a leap year. The third has its
  // keys in another order. Missing numbers become 0 and a missing date becomes the year 1 date.
  for (const Case& c : {Case{R"({"dateFO":"2025-03-01T08:00:00.25Z","dayOpen":3,"level":2,"rvTotal":1,"timePlay":99})",
                             R"({"dateFO":"2025-03-01T08:00:00.25Z","dayOpen":3,"level":2,"rvTotal":1,"timePlay":99})"},
                        Case{R"({"dateFO":"2024-02-29T23:59:59"})",
                             R"({"dateFO":"2024-02-29T23:59:59","dayOpen":0,"level":0,"rvTotal":0,"timePlay":0})"},
                        Case{R"({"timePlay":7,"dayOpen":2})",
                             R"({"dateFO":"0001-01-01T00:00:00","dayOpen":2,"level":0,"rvTotal":0,"timePlay":7})"}}) {
    std::string error;
    auto record = UserProperties::FromJson(c.text, error);
    ASSERT_TRUE(record) << c.text << ": " << error;
    EXPECT_EQ(record->ToJson(), c.written);
  }
}

}  // namespace
