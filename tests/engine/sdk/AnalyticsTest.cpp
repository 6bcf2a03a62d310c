/*
 * Runs the engine in a Harness whose settings fix the headless clock and the analytics outcome,
 * then checks the analytics file and the log. Events go out through static Analytics calls and are
 * read back from disk as JSON lines, so the assertions see what was really written. The clock
 * tests cover the text form of times and show that stepping the simulation moves the same clock
 * that stamps the records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/harness/Harness.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/WallClock.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// ordered_json keeps keys in file order, so tests can compare dump() strings exactly. A missing
// file gives an empty vector; a malformed line throws and fails the test.
std::vector<ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<ordered_json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(ordered_json::parse(line));
  return out;
}

TEST(AnalyticsLog, EventsAndPropertiesAreAppendedAsTheyWereGiven) {
  HarnessOptions o;
  o.settings = {{"clock.headlessStart", "2025-03-01T08:00:00Z"}};
  Harness h(o);
  std::optional<AnalyticsStatus> status;
  Analytics::CheckDependencies([&](AnalyticsStatus s) { status = s; });
  // The answer comes during a later step, not inside the call.
  EXPECT_FALSE(status);
  h.Step(2);
  EXPECT_EQ(status, AnalyticsStatus::Available);

  // The two earlier steps add about 33 ms to these 1.5 s, which gives the 01.533 in the expected
  // times.
  h.StepSeconds(1.5);
  Analytics::LogEvent("action_buy_skin_in_shop", {{"ID Skin", "3"}, {"Price", "250"}});
  Analytics::LogEvent("mixed", {{"z", int64_t{7}}, {"a", 2.5}, {"m", "text"}});
  Analytics::LogEvent("action_rate_us");
  Analytics::SetUserProperty("Day", "2");
  Analytics::LogEvent("name", {{"Item", std::string("bad \xff byte")}});  // never breaks the line

  EXPECT_EQ(Analytics::File(), h.DataDir() / "analytics.jsonl");
  auto lines = Lines(Analytics::File());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].dump(), R"({"time":"2025-03-01T08:00:01.533Z","kind":"event","name":"action_buy_skin_in_shop",)"
                             R"("params":{"ID Skin":"3","Price":"250"}})");
  EXPECT_EQ(lines[1]["params"].dump(), R"({"z":7,"a":2.5,"m":"text"})");
  EXPECT_TRUE(lines[1]["params"]["z"].is_number_integer());
  EXPECT_TRUE(lines[2]["params"].empty());
  EXPECT_EQ(lines[3].dump(), R"({"time":"2025-03-01T08:00:01.533Z","kind":"userProperty","name":"Day","value":"2"})");
  // Checks the name and leaves open how the invalid byte was stored; parsing the line in Lines has
  // already shown the record is valid JSON.
  EXPECT_EQ(lines[4]["name"], "name");
}

TEST(AnalyticsLog, UnavailableDependenciesRecordNothing) {
  HarnessOptions o;
  o.settings = {{"analytics.dependencyStatus", "UnavailableUpdating"}};
  Harness h(o);
  std::optional<AnalyticsStatus> status;
  Analytics::CheckDependencies([&](AnalyticsStatus s) { status = s; });
  h.Step(2);
  ASSERT_TRUE(status);
  EXPECT_STREQ(AnalyticsStatusName(*status), "UnavailableUpdating");
  Analytics::LogEvent("dropped");
  // The dropped event must not even create the file.
  EXPECT_FALSE(std::filesystem::exists(Analytics::File()));

  HarnessOptions bad;
  bad.settings = {{"analytics.dependencyStatus", "Sometimes"}};
  Harness h2(bad);
  EXPECT_TRUE(h2.LogContains("unknown status \"Sometimes\"", LogLevel::Error));
}

TEST(AnalyticsLog, AnUnwritableFileIsReportedOnceAndPlayGoesOn) {
  HarnessOptions o;
  o.settings = {{"analytics.file", "/proc/frostlane-cannot-write-here/analytics.jsonl"}};
  Harness h(o);
  Analytics::LogEvent("one");
  Analytics::LogEvent("two");
  EXPECT_EQ(Log::Count("analytics: cannot write", LogLevel::Error), 1u);
  h.Step();
}

TEST(WallClockText, RoundTripsIsoTimes) {
  struct Case {
    const char* text;
    const char* printed;
  };
  // The second case has a fraction and no zone: it is read as UTC and printed with a Z. Whole
  // seconds print without a fraction.
  for (const Case& c : {Case{"2025-03-01T08:00:00Z", "2025-03-01T08:00:00Z"},
                        Case{"2024-02-29T23:59:59.250", "2024-02-29T23:59:59.250Z"},
                        Case{"1970-01-01T00:00:00Z", "1970-01-01T00:00:00Z"}}) {
    auto t = WallClock::ParseIso8601(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(WallClock::ToIso8601(*t), c.printed);
  }
  // Rejected in turn: empty text, month 13, a space in place of the T, and text after the Z.
  for (const char* bad : {"", "2025-13-01T00:00:00Z", "2025-03-01 08:00:00", "2025-03-01T08:00:00Zjunk"})
    EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
}

TEST(WallClockText, HeadlessClockFollowsSimulatedTimeAndCanBeMoved) {
  HarnessOptions o;
  o.settings = {{"clock.headlessStart", "2025-03-01T23:59:00Z"}};
  Harness h(o);
  // 23:59:00 plus 60.5 s crosses midnight to 00:00:00.5; keeping 19 characters cuts off the
  // fraction.
  h.StepSeconds(60.5);
  EXPECT_EQ(WallClock::ToIso8601(WallClock::UtcNow()).substr(0, 19), "2025-03-02T00:00:00");
  WallClock::Advance(std::chrono::hours(4));
  EXPECT_EQ(WallClock::ToIso8601(WallClock::UtcNow()).substr(0, 19), "2025-03-02T04:00:00");
}

}  // namespace
