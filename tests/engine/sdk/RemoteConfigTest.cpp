/*
 * Checks how remote settings are fetched, activated and read, against a loopback HTTP server,
 * unanswering ports, local files and the bundled document. A fetch stores values aside and
 * Activate makes them visible, so most tests chain the two and then read values by key. HTTP
 * requests finish on a worker thread while callbacks run on the main loop, which is why the tests
 * keep stepping the harness until an answer arrives. The last tests cover how text converts to
 * typed values and how a coroutine awaits both calls.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "engine/sdk/RemoteConfig.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testing_support::LoopbackServer;
using testing_support::RawPort;

namespace {

// Serves one remote document whose text and status the test sets.
class ConfigServer {
 public:
  // The handler runs on a server thread, so it reads the status and document under the same lock
  // that Set takes. It captures this, so the object must not move.
  ConfigServer() {
    server.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(m);
      ++hits;
      res.status = status;
      res.set_content(document, "application/json");
    });
  }
  void Set(int s, std::string doc) {
    std::lock_guard lock(m);
    status = s;
    document = std::move(doc);
  }
  std::string Url() const { return server.Url("/config"); }

  std::mutex m;
  int status = 200;
  std::string document;
  // Atomic because tests read it without taking the lock.
  std::atomic<int> hits{0};
  // Declared last so that it is destroyed first, while the mutex and document its handler uses
  // still exist.
  LoopbackServer server;
};

class RemoteConfigFetch : public ::testing::Test {
 protected:
  RemoteConfigFetch() : h(Options(config.Url())) {}
  static HarnessOptions Options(const std::string& url) {
    HarnessOptions o;
    o.settings = {{"remoteConfig.url", url}, {"remoteConfig.timeoutSeconds", "5"}};
    return o;
  }
  // Fetches and activates; returns whether the fetch succeeded.
  bool FetchAndActivate(double cacheExpiration = 0) {
    // Activates after a failed fetch as well, so a bad document that slipped through would show up
    // in the values.
    std::optional<bool> fetched, activated;
    RemoteConfig::Fetch(cacheExpiration, [&](bool ok) {
      fetched = ok;
      RemoteConfig::Activate([&](bool a) { activated = a; });
    });
    // ASSERT cannot be used in a function that returns a value; after a timeout with no answer,
    // value_or below reports failure.
    EXPECT_TRUE(StepUntilAnswered(h, [&] { return activated.has_value(); }));
    return fetched.value_or(false);
  }

  // Must come before h: the constructor needs the server's address for the settings, and h is torn
  // down first.
  ConfigServer config;
  Harness h;
};

TEST_F(RemoteConfigFetch, FetchActivateAndStatus) {
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::NoFetchYet);
  RemoteConfig::SetDefaults({{"isAdsAvailable", "true"}, {"onlyDefault", "7"}});
  EXPECT_EQ(RemoteConfig::GetValue("isAdsAvailable").Source(), RemoteValueSource::Default);

  // One value of each accepted JSON kind: string, integer, fraction and boolean. They are read
  // back below through typed getters, and flag as the text "true".
  config.Set(200, R"({"isAdsAvailable": "false", "count": 12, "ratio": 0.25, "flag": true})");
  const auto mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> calledOn;
  std::optional<bool> activated;
  RemoteConfig::Fetch(0, [&](bool ok) {
    EXPECT_TRUE(ok);
    calledOn = std::this_thread::get_id();
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Success);
    EXPECT_EQ(RemoteConfig::GetValue("isAdsAvailable").String(), "true") << "fetched values wait for activation";
    RemoteConfig::Activate([&](bool a) { activated = a; });
  });
  // The status turns to Pending inside the call, before any step has run.
  EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Pending);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return activated.has_value(); }));
  EXPECT_EQ(calledOn, mainThread) << "the HTTP worker finished it, the main loop reports it";
  EXPECT_TRUE(*activated);
  EXPECT_GT(RemoteConfig::Info().fetchTime.time_since_epoch().count(), 0);

  EXPECT_EQ(RemoteConfig::GetValue("isAdsAvailable").Bool(), false);
  EXPECT_EQ(RemoteConfig::GetValue("isAdsAvailable").Source(), RemoteValueSource::Remote);
  EXPECT_EQ(RemoteConfig::GetValue("count").Long(), 12);
  EXPECT_EQ(RemoteConfig::GetValue("ratio").Double(), 0.25);
  EXPECT_EQ(RemoteConfig::GetValue("flag").String(), "true");
  // Defaults stay readable after activation for keys the document lacks.
  EXPECT_EQ(RemoteConfig::GetValue("onlyDefault").Long(), 7);
  EXPECT_EQ(RemoteConfig::GetValue("missing").Source(), RemoteValueSource::Static);
  EXPECT_EQ(RemoteConfig::GetValue("missing").String(), "");
  // Keys from the defaults and the document are merged in sorted order; reading "missing" did not
  // add it.
  EXPECT_EQ(RemoteConfig::Keys(),
            (std::vector<std::string>{"count", "flag", "isAdsAvailable", "onlyDefault", "ratio"}));

  // Nothing new: activation says so.
  std::optional<bool> again;
  RemoteConfig::Activate([&](bool a) { again = a; });
  h.Step(2);
  EXPECT_EQ(again, false);
}

TEST_F(RemoteConfigFetch, FailedFetchesKeepTheLastGoodValues) {
  config.Set(200, R"({"newVersionApp": "1.4.0"})");
  // Sets the good value that each failing case below must leave untouched.
  ASSERT_TRUE(FetchAndActivate());

  struct Case {
    const char* name;
    int status;
    std::string document;
    const char* logged;
  };
  // The cases fail at different stages: HTTP status, parsing, the top-level type, then a single
  // value. 1e400 is beyond the largest double, about 1.8e308. The 5000 nested arrays must end in
  // an ordinary error and not exhaust the stack.
  const Case cases[] = {
      {"server error", 503, "{}", "failed (503)"},
      {"not JSON", 200, "{\"newVersionApp\": ", "malformed JSON"},
      {"not an object", 200, "[1, 2]", "must be a JSON object"},
      {"nested value", 200, R"({"newVersionApp": {"major": 2}})", "the value of \"newVersionApp\""},
      {"number beyond a double", 200, R"({"newVersionApp": 1e400})", "number overflow"},
      {"deep nesting", 200, "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "the value of \"a\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a message from an earlier case could satisfy the log check.
    Log::ClearCaptured();
    config.Set(c.status, c.document);
    EXPECT_FALSE(FetchAndActivate());
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_TRUE(h.LogContains(c.logged, LogLevel::Error));
    EXPECT_EQ(RemoteConfig::GetValue("newVersionApp").String(), "1.4.0");
  }
}

TEST_F(RemoteConfigFetch, CacheExpirationSkipsTheNetwork) {
  config.Set(200, R"({"a": "1"})");
  ASSERT_TRUE(FetchAndActivate(0));
  ASSERT_EQ(config.hits, 1);
  // The first result is younger than 3600 s, so the fetch succeeds without a request and the hit
  // count stays at 1. An expiration of 0 goes to the server again.
  ASSERT_TRUE(FetchAndActivate(3600));
  EXPECT_EQ(config.hits, 1);
  ASSERT_TRUE(FetchAndActivate(0));
  EXPECT_EQ(config.hits, 2);
}

TEST(RemoteConfigSources, UnreachableAndSilentServersFail) {
  RawPort closed(false), silent(true);
  for (const std::string& url : {closed.Url("/c"), silent.Url("/c")}) {
    HarnessOptions o;
    // A short timeout keeps the wait on the port that never answers brief.
    o.settings = {{"remoteConfig.url", url}, {"remoteConfig.timeoutSeconds", "0.5"}};  // real seconds
    Harness h(o);
    std::optional<bool> fetched;
    RemoteConfig::Fetch(0, [&](bool ok) { fetched = ok; });
    ASSERT_TRUE(StepUntilAnswered(h, [&] { return fetched.has_value(); }));
    EXPECT_FALSE(*fetched);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, FetchStatus::Failure);
  }
}

TEST(RemoteConfigSources, BundledDocumentByDefaultAndFilePaths) {
  {
    Harness h;  // the game's settings: assets/remote_config.json
    std::optional<bool> fetched;
    RemoteConfig::Fetch(0, [&](bool ok) {
      fetched = ok;
      // Activation needs no callback; null is accepted.
      RemoteConfig::Activate(nullptr);
    });
    // No network is involved, so a fixed number of steps is enough.
    h.Step(3);
    ASSERT_EQ(fetched, true);
    EXPECT_EQ(RemoteConfig::GetValue("isAdsAvailable").Bool(), true);
    EXPECT_FALSE(RemoteConfig::GetValue("newVersionApp").String().empty());
  }
  auto dir = std::filesystem::temp_directory_path() / ("frostlane-rc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "rc.json") << R"({"listIdGroundShowInterstitialAds": "3,7"})";
  for (const std::string& source : {(dir / "rc.json").string(), "file://" + (dir / "rc.json").string()}) {
    HarnessOptions o;
    o.settings = {{"remoteConfig.url", source}};
    Harness h(o);
    std::optional<bool> fetched;
    RemoteConfig::Fetch(0, [&](bool ok) {
      fetched = ok;
      RemoteConfig::Activate(nullptr);
    });
    h.Step(3);
    EXPECT_EQ(fetched, true) << source;
    EXPECT_EQ(RemoteConfig::GetValue("listIdGroundShowInterstitialAds").String(), "3,7");
  }
  HarnessOptions missing;
  missing.settings = {{"remoteConfig.url", (dir / "absent.json").string()}};
  Harness h(missing);
  std::optional<bool> fetched;
  RemoteConfig::Fetch(0, [&](bool ok) { fetched = ok; });
  h.Step(2);
  // A missing file is reported as a failed fetch through the callback, as a failed request is.
  EXPECT_EQ(fetched, false);
  EXPECT_TRUE(h.LogContains("cannot read", LogLevel::Error));
  std::filesystem::remove_all(dir);
}

TEST(RemoteConfigValues, TypedReadings) {
  struct Case {
    const char* text;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
  };
  // An empty optional means the text does not read as that type. Spaces around 42 are allowed for
  // numbers, and 1e3 is a double but not an integer. 9223372036854775808 is 2^63, one more than
  // int64_t can hold, so Long is empty while Double represents it exactly.
  const Case cases[] = {
      {"Yes", true, std::nullopt, std::nullopt},
      {"OFF", false, std::nullopt, std::nullopt},
      {"", false, std::nullopt, std::nullopt},
      {"maybe", std::nullopt, std::nullopt, std::nullopt},
      {"1", true, 1, 1.0},
      {"0", false, 0, 0.0},
      {" 42 ", std::nullopt, 42, 42.0},
      {"-7", std::nullopt, -7, -7.0},
      {"+3", std::nullopt, 3, 3.0},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {"1e3", std::nullopt, std::nullopt, 1000},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    RemoteValue v(c.text, RemoteValueSource::Remote);
    EXPECT_EQ(v.Bool(), c.b);
    EXPECT_EQ(v.Long(), c.l);
    EXPECT_EQ(v.Double(), c.d);
  }
  // A value with no text reads as false and zero, whereas the empty remote string above gives no
  // number.
  RemoteValue none;
  EXPECT_EQ(none.Bool(), false);
  EXPECT_EQ(none.Long(), 0);
  EXPECT_EQ(none.Double(), 0.0);
}

TEST(RemoteConfigValues, RoutinesAwaitFetchAndActivate) {
  Harness h;
  auto* owner = GameObject::Create("Owner")->AddComponent<Behaviour>();
  std::vector<std::string> steps;
  // The coroutine reaches steps through the lambda's captures, so flow is a named local that stays
  // alive while the task runs; calling a temporary lambda would leave those captures dangling.
  auto flow = [&]() -> Routine {
    bool fetched = co_await RemoteConfig::FetchAsync(0);
    steps.push_back(fetched ? "fetched" : "failed");
    bool activated = co_await RemoteConfig::ActivateAsync();
    steps.push_back(activated ? "activated" : "unchanged");
  };
  owner->StartTask(flow());
  // Four steps cover both awaits, since the bundled document is read without a server.
  h.Step(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"fetched", "activated"}));
}

}  // namespace
