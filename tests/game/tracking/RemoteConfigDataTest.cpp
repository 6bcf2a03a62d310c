/*
 * Checks how the remote switches are fetched, converted and kept when something goes wrong. A test
 * points the remoteConfig.url setting at a file, a loopback server, a silent port or nothing,
 * creates the two objects, steps until the log shows the fetch has ended, and compares every
 * switch with an expected set. The source must be ready before Create, because creating the
 * component already starts a fetch. Failed fetches and bad single values must leave the earlier
 * values standing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using nlohmann::json;
using testing_support::LoopbackServer;
using testing_support::RawPort;

namespace {

// Every key set away from its default, so a stored value shows.
json FullDocument() {
  return {{"isAdsAvailable", "false"},
          {"listIdGroundShowInterstitialAds", "1,2"},
          {"isShowBannerCollapseWhenShowInterstitialAdsInGamePlay", "false"},
          {"isReloadBannerAdsWhenShowBannerCollapseInGamePlay", "true"},
          {"isReloadNativeAdsWhenAtGamePlayScene", "true"},
          {"newVersionApp", "1.4.0"}};
}

// Expected values of all six switches. The member initialisers are the component's own defaults,
// so a case that expects a kept default can rely on them.
struct Switches {
  bool ads = true;
  std::vector<int> grounds;
  bool collapse = true, reloadBanner = false, reloadNative = false;
  std::string version;
};
const Switches kDefaults{};
// What FullDocument() must read as. Each field differs from kDefaults, so a switch that was
// skipped shows up as a mismatch.
const Switches kFull{false, {1, 2}, false, true, true, "1.4.0"};

// The context goes into each message because a failure is reported at the line in this helper,
// which does not tell which case or phase called it.
void ExpectSwitches(const RemoteConfigData& r, const Switches& s, const std::string& context) {
  EXPECT_EQ(r.isAdsAvailable, s.ads) << context;
  EXPECT_EQ(r.listIdGroundShowInterstitialAds, s.grounds) << context;
  EXPECT_EQ(r.isShowBannerCollapseWhenShowInterstitialAdsInGamePlay, s.collapse) << context;
  EXPECT_EQ(r.isReloadBannerAdsWhenShowBannerCollapseInGamePlay, s.reloadBanner) << context;
  EXPECT_EQ(r.isReloadNativeAdsWhenAtGamePlayScene, s.reloadNative) << context;
  EXPECT_EQ(r.newVersion, s.version) << context;
}

// Serves a remote document whose status and text the test sets.
class ConfigServer {
 public:
  // The handler runs on the server's thread while the test changes the answer from its own, so
  // both sides take the mutex. It captures this, so the object has to stay where it was built.
  ConfigServer() {
    server.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(m);
      res.status = status;
      res.set_content(document, "application/json");
    });
  }
  // Status and text change under one lock, so a request cannot get the new status with the old
  // text.
  void Set(int s, std::string doc) {
    std::lock_guard lock(m);
    status = s;
    document = std::move(doc);
  }
  std::string Url() const { return server.Url("/config"); }

 private:
  std::mutex m;
  int status = 200;
  std::string document;
  // Declared last and therefore destroyed first, while the mutex and the text its handler uses
  // still exist.
  LoopbackServer server;
};

HarnessOptions From(const std::string& url) {
  HarnessOptions o;
  // Real seconds: enough for a loaded machine's loopback answers, short for the silent port.
  o.settings = {{"remoteConfig.url", url}, {"remoteConfig.timeoutSeconds", "2"}};
  return o;
}

// The first scene's two objects the remote switches talk to; the creation step fetches.
RemoteConfigData* Create(GameManager*& game) {
  // The game manager is created first, so it is already there to receive the version when a fetch
  // completes.
  game = GameObject::Create("GameManager")->AddComponent<GameManager>();
  return GameObject::Create("RemoteConfigData")->AddComponent<RemoteConfigData>();
}

// Steps until the fetch started last ends in a read pass or is reported failed.
bool StepUntilSettled(Harness& h) {
  // The counts taken here are the baseline, so results of earlier fetches in the same test do not
  // end the wait. Call this right after starting a fetch: a result logged before the call would be
  // counted into the baseline and missed.
  const size_t reads = Log::Count("Remote switches:"), failures = Log::Count("was unsuccessful", LogLevel::Error);
  return StepUntilAnswered(h, [&] {
    return Log::Count("Remote switches:") > reads || Log::Count("was unsuccessful", LogLevel::Error) > failures;
  });
}

TEST(RemoteConfigData, DefaultsHoldBeforeAnyRead) {
  // An empty url means there is no source to fetch from.
  Harness h(From(""));
  GameManager* game = nullptr;
  RemoteConfigData* r = Create(game);
  ExpectSwitches(*r, kDefaults, "before the fetch answers");
  EXPECT_FALSE(r->isGetDataConfigFromKorvane);
  EXPECT_EQ(RemoteConfigData::GetInstance(), r);
  EXPECT_TRUE(h.LogContains("Fetching data..."));
  // No source at all: the fetch fails, nothing changes.
  ASSERT_TRUE(StepUntilSettled(h));
  EXPECT_TRUE(h.LogContains("FetchComplete was unsuccessful\nLastFetchStatus: Failure", LogLevel::Error));
  ExpectSwitches(*r, kDefaults, "after a failed fetch");
  EXPECT_FALSE(r->isGetDataConfigFromKorvane);
}

// One document per case, read from a file: each bad value is logged with its key and
// keeps that key's value; every other key is still read and the pass completes.
TEST(RemoteConfigData, ConversionTable) {
  struct Case {
    const char* name;
    // Most cases change one key and leave the other five at FullDocument(), so the comparison also
    // proves that a bad value does not disturb its neighbours.
    json changes;  // over FullDocument(); null removes the key
    Switches expected;
    const char* error;  // logged at the error level, with the key; empty: no error
  };
  // Takes the set by value and returns the edited copy, so kFull stays unchanged for the next
  // case.
  auto with = [](Switches s, auto edit) {
    edit(s);
    return s;
  };
  // Each case starts with a new component, so a refused value falls back to the default. "maybe"
  // therefore expects ads = true although the full document says false, and "3,,7" expects an
  // empty list, not {3, 7}: one bad id refuses the whole list. 4294967299 is 2^32 + 3, so a
  // wrapping conversion would have stored {3, 3}.
  const std::vector<Case> cases = {
      {"Yes reads true", {{"isAdsAvailable", "Yes"}}, with(kFull, [](Switches& s) { s.ads = true; }), ""},
      {"OFF reads false",
       {{"isAdsAvailable", "OFF"}, {"isReloadNativeAdsWhenAtGamePlayScene", "OFF"}},
       with(kFull, [](Switches& s) { s.reloadNative = false; }),
       ""},
      {"empty text reads false", {{"isShowBannerCollapseWhenShowInterstitialAdsInGamePlay", ""}}, kFull, ""},
      {"maybe keeps the default",
       {{"isAdsAvailable", "maybe"}},
       with(kFull, [](Switches& s) { s.ads = true; }),
       "Remote value \"isAdsAvailable\" = \"maybe\" is not a true/false text"},
      {"blank after the comma",
       {{"listIdGroundShowInterstitialAds", "3, 7"}},
       with(kFull,
            [](Switches& s) {
              s.grounds = {3, 7};
            }),
       ""},
      {"duplicates and signs kept",
       {{"listIdGroundShowInterstitialAds", " -1,+4,4 "}},
       with(kFull,
            [](Switches& s) {
              // Blanks around the text are skipped, "+4" reads as 4, and the second 4 stays, so
              // the list keeps both order and repeats.
              s.grounds = {-1, 4, 4};
            }),
       ""},
      {"int bounds",
       {{"listIdGroundShowInterstitialAds", "-2147483648,2147483647"}},
       with(kFull,
            [](Switches& s) {
              // Both ends of the 32-bit range are still accepted.
              s.grounds = {INT32_MIN, INT32_MAX};
            }),
       ""},
      {"empty list is a list",
       {{"listIdGroundShowInterstitialAds", ""}},
       with(kFull, [](Switches& s) { s.grounds = {}; }),
       ""},
      {"3,,7 keeps the list",
       {{"listIdGroundShowInterstitialAds", "3,,7"}},
       with(kFull, [](Switches& s) { s.grounds = {}; }),
       "Remote value \"listIdGroundShowInterstitialAds\" = \"3,,7\": an empty id"},
      {"a letter among the ids",
       {{"listIdGroundShowInterstitialAds", "3,x"}},
       with(kFull, [](Switches& s) { s.grounds = {}; }),
       "\"x\" is not a whole number"},
      {"huge number refused, not wrapped",
       {{"listIdGroundShowInterstitialAds", "3,4294967299"}},
       with(kFull, [](Switches& s) { s.grounds = {}; }),
       "the id 4294967299 is outside the 32-bit range"},
      {"wrong JSON types",
       {{"isAdsAvailable", 5}, {"listIdGroundShowInterstitialAds", true}},
       with(kFull, [](Switches& s) { s.ads = true, s.grounds = {}; }),
       "Remote value \"isAdsAvailable\" = \"5\" is not a true/false text"},
      {"a JSON number list",
       {{"listIdGroundShowInterstitialAds", 9}},
       with(kFull, [](Switches& s) { s.grounds = {9}; }),
       ""},
      {"unset key keeps its value",
       {{"isShowBannerCollapseWhenShowInterstitialAdsInGamePlay", nullptr}},
       with(kFull, [](Switches& s) { s.collapse = true; }),
       ""},
  };
  for (const Case& c : cases) {
    json doc = FullDocument();
    for (const auto& [key, value] : c.changes.items()) {
      // A null marks a key to remove, which is different from sending it with an empty text: empty
      // reads as false, a missing key leaves the switch alone.
      if (value.is_null())
        doc.erase(key);
      else
        doc[key] = value;
    }
    // The process id keeps test runs in parallel from overwriting each other's file. The stream on
    // the next line is a temporary, so it is flushed and closed before the fetch reads the file.
    const std::filesystem::path file = testing::TempDir() + "frostlane-remote-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file) << doc.dump();
    Harness h(From(file.string()));
    GameManager* game = nullptr;
    RemoteConfigData* r = Create(game);
    ASSERT_TRUE(StepUntilSettled(h)) << c.name;
    EXPECT_TRUE(r->isGetDataConfigFromKorvane) << c.name;
    ExpectSwitches(*r, c.expected, c.name);
    // No case touches the version, so its arrival shows that the pass went on after the bad value.
    EXPECT_EQ(game->newVersionApp, "1.4.0") << c.name;
    // The no-error branch looks for the common start of the conversion messages. It relies on each
    // Harness beginning with an empty log, since earlier cases do log such errors.
    if (*c.error)
      EXPECT_TRUE(h.LogContains(c.error, LogLevel::Error)) << c.name;
    else
      EXPECT_FALSE(Log::Contains("Remote value", LogLevel::Error)) << c.name;
    std::filesystem::remove(file);
  }
}

class RemoteConfigFetch : public ::testing::Test {
 protected:
  // h takes its url from server, so server must be declared before it: members are built in
  // declaration order. The reverse order on destruction also ends the game before its server.
  RemoteConfigFetch() : h(From(server.Url())) {}
  ConfigServer server;
  Harness h;
};

TEST_F(RemoteConfigFetch, SuccessStoresEveryKeyAndHandsTheVersionOn) {
  server.Set(200, FullDocument().dump());
  GameManager* game = nullptr;
  RemoteConfigData* r = Create(game);
  ASSERT_TRUE(StepUntilSettled(h));
  EXPECT_TRUE(r->isGetDataConfigFromKorvane);
  ExpectSwitches(*r, kFull, "fetched");
  EXPECT_EQ(game->newVersionApp, "1.4.0");
  // The stored list is {1, 2}, so ground 2 is in it and ground 5 is not.
  EXPECT_TRUE(r->CheckShowInterstitialAdsByIdGround(2));
  EXPECT_FALSE(r->CheckShowInterstitialAdsByIdGround(5));
  EXPECT_TRUE(h.LogContains("Remote data loaded and ready for use. Last fetch time "));
  EXPECT_TRUE(h.LogContains("Remote switches: isAdsAvailable=false, listIdGroundShowInterstitialAds=[1,2]"));
}

TEST_F(RemoteConfigFetch, FailuresKeepTheValuesAndTheReconnectFetchReadsThem) {
  struct Case {
    const char* name;
    int status;
    std::string document;
  };
  GameManager* game = nullptr;
  RemoteConfigData* r = nullptr;
  // The 503 answer carries a perfectly good document, which must be ignored because of its status.
  // The other two answer 200 with text that is cut off, or that is valid JSON but not an object.
  for (const Case& c : {Case{"server error", 503, FullDocument().dump()}, Case{"malformed document", 200, "{\"isAds"},
                        Case{"not an object", 200, "[1,2]"}}) {
    server.Set(c.status, c.document);
    // The first failure goes through the creation fetch and the later ones through the repeat call
    // on the same component. The two paths log different texts, both checked after the loop.
    if (!r)
      r = Create(game);
    else
      r->CheckRemoteConfigValuesAgain();
    ASSERT_TRUE(StepUntilSettled(h)) << c.name;
    EXPECT_FALSE(r->isGetDataConfigFromKorvane) << c.name;
    ExpectSwitches(*r, kDefaults, c.name);
    EXPECT_EQ(game->newVersionApp, "") << c.name;
  }
  EXPECT_TRUE(h.LogContains("FetchComplete was unsuccessful\nLastFetchStatus: Failure", LogLevel::Error));
  EXPECT_TRUE(h.LogContains("FetchCompleteAgain was unsuccessful\nLastFetchStatus: Failure", LogLevel::Error));

  server.Set(200, FullDocument().dump());
  r->FetchAgainWhenHaveNetwork();
  ASSERT_TRUE(StepUntilSettled(h));
  ExpectSwitches(*r, kFull, "after the reconnect");

  // A later pass with one bad value keeps that key's last good value.
  json bad = FullDocument();
  // The list is refused and stays at {1, 2} from the previous pass, not at the empty default,
  // while isAdsAvailable goes from false to true in the same pass.
  bad["listIdGroundShowInterstitialAds"] = "5,,6";
  bad["isAdsAvailable"] = "true";
  server.Set(200, bad.dump());
  r->CheckRemoteConfigValuesAgain();
  ASSERT_TRUE(StepUntilSettled(h));
  EXPECT_TRUE(r->isAdsAvailable);
  EXPECT_EQ(r->listIdGroundShowInterstitialAds, (std::vector<int>{1, 2}));
}

TEST(RemoteConfigFetchHang, AServerThatNeverAnswersFailsTheFetchAtItsTimeOut) {
  RawPort silent(/*listen=*/true);
  Harness h(From(silent.Url("/config")));
  GameManager* game = nullptr;
  RemoteConfigData* r = Create(game);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(StepUntilSettled(h));
  // Measured in real time: the time-out is set to 2 seconds, and the bound of 10 leaves room for a
  // slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_TRUE(h.LogContains("FetchComplete was unsuccessful\nLastFetchStatus: Failure", LogLevel::Error));
  ExpectSwitches(*r, kDefaults, "after the time-out");
}

// A copy of the first scene's object goes at the end of the frame; its own fetch still
// hands the version to the game manager, and the registered instance stays as it was.
TEST_F(RemoteConfigFetch, ALaterCopyDestroysItselfAndStillPassesTheVersionOn) {
  server.Set(200, FullDocument().dump());
  GameManager* game = nullptr;
  RemoteConfigData* first = Create(game);
  ASSERT_TRUE(StepUntilSettled(h));

  json next = FullDocument();
  next["isAdsAvailable"] = "true";
  next["newVersionApp"] = "2.0.0";
  server.Set(200, next.dump());
  // Ref turns false once its object is destroyed, so the copy can be tested after it is gone.
  Ref<RemoteConfigData> copy = GameObject::Create("RemoteConfigData")->AddComponent<RemoteConfigData>();
  h.Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(RemoteConfigData::GetInstance(), first);
  // The copy no longer exists, so the version reaching the game manager is the sign that its fetch
  // has ended.
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return game->newVersionApp == "2.0.0"; }));
  // The second document also sets ads to true and the version to 2.0.0. The first instance still
  // holds false and 1.4.0, so the copy's fetch wrote nothing into it.
  ExpectSwitches(*first, kFull, "the instance after the copy's fetch");
}

}  // namespace
