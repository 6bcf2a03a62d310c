// The popup manager's connectivity watchdog and the no-network popup against a loopback
// probe page and remote document: a loss shown one pass plus 1 s after it is found, the
// popups taken down without acting for the player, the reconnect that fetches the
// switches and restarts the ads, and exactly one watchdog however the popup goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "_InGame/Scripts/Character/BotNavigation.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/Popup/PopupTest.h"
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/harness/NetWait.h"
#include "engine/net/HttpModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

constexpr double kTween = 0.3;

// The probe page and the remote document, each answering with the status the test sets.
class Web {
 public:
  Web() {
    server.Routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = probeStatus;
    });
    server.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(m);
      res.status = configStatus;
      res.set_content(document, "application/json");
    });
  }
  void SetConfig(int status, std::string doc) {
    std::lock_guard lock(m);
    configStatus = status;
    document = std::move(doc);
  }
  HarnessOptions Options() const {
    HarnessOptions o;
    o.settings = {{"network.probeUrl", server.Url("/probe")},
                  {"network.probeTimeoutSeconds", "2"},
                  {"remoteConfig.url", server.Url("/config")},
                  {"remoteConfig.timeoutSeconds", "2"}};
    return o;
  }

  std::atomic<int> probeStatus{200};
  std::atomic<int> probes{0};

 private:
  std::mutex m;
  int configStatus = 503;
  std::string document = "{}";
  testing_support::LoopbackServer server;
};

class Watchdog : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("SplashScene"));
    h.Step();
    popups = PopupController::GetInstance();
    ASSERT_NE(popups, nullptr);
  }
  bool NoNetworkShown() const { return popups->CheckPopupShowing<PopupRequireNetwork>(); }
  // Online again until the no-network popup has gone and what it hid is back.
  void GetTheConnectionBack() {
    web.probeStatus = 200;
    ASSERT_TRUE(StepUntilAnswered(h, [&] { return !NoNetworkShown(); }));
    h.StepSeconds(kTween + 0.1);
  }
  // Offline until the no-network popup is up, its panel scaled in.
  void LoseTheConnection() {
    web.probeStatus = 503;
    ASSERT_TRUE(StepUntilAnswered(
        h, [&] { return NoNetworkShown(); }, std::chrono::seconds(30)));
    h.StepSeconds(kTween + 0.1);
  }
  // Probes reaching the page in the 10 s after the first second of a watchdog that
  // started online: one watchdog probes at once and 5 s after each answer, so two.
  int ProbesOfOneWatchdogPeriod() {
    StepNet(1.0);
    const int before = web.probes;
    StepNet(10.0);
    return web.probes - before;
  }
  // Steps `seconds` of game time, letting each frame's probe answer arrive first.
  void StepNet(double seconds) {
    const double end = Time::ElapsedDouble() + seconds;
    while (Time::ElapsedDouble() < end) {
      if (HttpModule* net = HttpModule::Current()) net->WaitForWorker(std::chrono::milliseconds(20));
      h.Step();
    }
  }

  Web web;
  Harness h{web.Options()};
  PopupController* popups = nullptr;
};

TEST_F(Watchdog, ALossIsShownOnePassAndOneSecondLaterWithoutActingForThePlayer) {
  // Online: the watchdog probes every 5 s and shows nothing.
  EXPECT_EQ(ProbesOfOneWatchdogPeriod(), 2);
  EXPECT_FALSE(NoNetworkShown());

  PopupTest* open = popups->ShowPopup<PopupTest>(true);
  Ref<PopupTest> ref(open);
  int closeSteps = 0;
  open->onClosePopupEnd = [&] { ++closeSteps; };
  PlayerPrefs::SetInt("Gold", 120);
  const int probes = web.probes;
  web.probeStatus = 503;
  // The next pass finds the loss and takes the popup down at once.
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return web.probes > probes && !ref; }));
  const double found = Time::ElapsedDouble();
  EXPECT_TRUE(popups->listPopupShowings.empty());
  h.StepSeconds(0.9);
  EXPECT_FALSE(NoNetworkShown());
  h.StepSeconds(0.2);
  ASSERT_TRUE(NoNetworkShown());
  EXPECT_LT(Time::ElapsedDouble() - found, 1.2);
  EXPECT_FALSE(popups->IsCheckingNetwork());
  EXPECT_TRUE(popups->BgPopupObject()->ActiveSelf());
  // Taken down, not closed: its close step never ran, nothing stored changed.
  EXPECT_EQ(closeSteps, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 120);

  // While offline the popup probes about once a second.
  const size_t runs = Log::Count("Run Reload all ads", LogLevel::Error);
  StepNet(4.5);
  const size_t more = Log::Count("Run Reload all ads", LogLevel::Error) - runs;
  EXPECT_GE(more, 4u);
  EXPECT_LE(more, 5u);
  EXPECT_TRUE(NoNetworkShown());
}

TEST_F(Watchdog, TheBuffOfferIsKeptThroughALossAndShownAgain) {
  PopupBuffItem* offer = popups->ShowPopup<PopupBuffItem>(true);
  ASSERT_NE(offer, nullptr);
  Ref<PopupBuffItem> ref(offer);
  int loads = 0;
  offer->InitPopupBuffItem([&] { ++loads; });
  h.StepSeconds(1.0);
  LoseTheConnection();
  // Hidden, not closed: its race is not started.
  ASSERT_TRUE(ref);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(offer->IsClosing());
  EXPECT_EQ(loads, 0);

  web.probeStatus = 200;
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return !NoNetworkShown(); }));
  h.StepSeconds(kTween + 0.1);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(popups->CheckPopupShowing<PopupBuffItem>());
  EXPECT_TRUE(popups->BgPopupObject()->ActiveSelf());
  EXPECT_EQ(loads, 0);
}

// The buff offer can open in the second between the watchdog taking the popups down and
// the notice going up (TAP TO START's slide ends then). It is kept like the others, not
// destroyed by the notice, and comes back with the connection. (Found by the flaky-network
// play-through: without the second take-down its seeds 4, 16, 20, 32, 34, 35, 36 and 40
// strand the player on the home screen.)
TEST_F(Watchdog, AnOfferOpenedJustBeforeTheNoticeIsKeptAndShownAgain) {
  const int probes = web.probes;
  web.probeStatus = 503;
  // The watchdog's next probe finds the loss; its answer takes the popups down.
  ASSERT_TRUE(StepUntilAnswered(
      h, [&] { return web.probes > probes; }, std::chrono::seconds(30)));
  StepNet(0.5);
  ASSERT_FALSE(NoNetworkShown());
  PopupBuffItem* offer = popups->ShowPopup<PopupBuffItem>(true);
  ASSERT_NE(offer, nullptr);
  Ref<PopupBuffItem> ref(offer);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return NoNetworkShown(); }));
  h.StepSeconds(kTween + 0.1);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  GetTheConnectionBack();
  ASSERT_TRUE(ref);
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(popups->CheckPopupShowing<PopupBuffItem>());
}

bool Revealed(const Button* b) {
  return b && b->GetGameObject()->ActiveInHierarchy() && b->GetTransform()->LocalScale().x > 0.9f;
}

// After a won race the new-skin popup, then the wheel, are the player's only way home; after
// a loss the buff popup's Try again / Home are. Hidden by a loss, each comes back as the
// player left it: the same offers, the same step, the buttons still to come revealed.
TEST_F(Watchdog, TheEndOfRacePopupsComeBackAsThePlayerLeftThem) {
  PlayerPrefs::SetInt(KesmarsType::Gold, 70);
  {
    SCOPED_TRACE("new skin after a won race");
    PopupNewSkin* skin = popups->ShowPopup<PopupNewSkin>(true);
    ASSERT_NE(skin, nullptr);
    Ref<PopupNewSkin> ref(skin);
    skin->InitPopupNewSkin(true);
    auto offered = [&] {
      std::vector<int> ids;
      for (const Ref<FrameNewSkinReward>& f : skin->listFrameNewSkinReward)
        if (f && f->GetGameObject()->ActiveSelf()) ids.push_back(f->idSkin);
      return ids;
    };
    const std::vector<int> before = offered();
    ASSERT_FALSE(before.empty());
    LoseTheConnection();
    ASSERT_TRUE(ref);
    EXPECT_FALSE(skin->GetGameObject()->ActiveSelf());
    GetTheConnectionBack();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(skin->GetGameObject()->ActiveSelf());
    EXPECT_EQ(offered(), before);
    h.StepSeconds(5.0 + kTween);
    EXPECT_TRUE(Revealed(skin->buttonNoThanks.Get()));
    // No thanks leads on to the wheel, as it would have without the loss.
    skin->buttonNoThanks->onClick.Invoke();
    h.StepSeconds(kTween + 0.2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(popups->CheckPopupShowing<PopupSpinWheelGold>());
  }
  {
    SCOPED_TRACE("the wheel after a won race");
    PopupSpinWheelGold* wheel = nullptr;
    for (const Ref<PopupBase>& p : popups->listPopupShowings)
      if (p && !wheel) wheel = p->GetGameObject()->GetComponent<PopupSpinWheelGold>();
    ASSERT_NE(wheel, nullptr);
    Ref<PopupSpinWheelGold> ref(wheel);
    ASSERT_TRUE(wheel->isFinishGame);
    LoseTheConnection();
    ASSERT_TRUE(ref);
    GetTheConnectionBack();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(wheel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(wheel->buttonBackHome->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Revealed(wheel->buttonSpin.Get()));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), 70);
    popups->CloseAllPopupShowing();
    h.StepSeconds(kTween + 0.2);
  }
}

TEST_F(Watchdog, TryAgainAndHomeAfterALostRaceComeBackAfterAConnectionLoss) {
  // In a race scene, where the buff popup follows a loss.
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  PopupBuffItem* buff = popups->ShowPopup<PopupBuffItem>(true);
  ASSERT_NE(buff, nullptr);
  Ref<PopupBuffItem> ref(buff);
  h.StepSeconds(5.0 + kTween);
  buff->ActionClickButtonNothanks();
  h.StepSeconds(2 * kTween + 0.2);
  ASSERT_TRUE(Revealed(buff->buttonTryAgain.Get()));
  LoseTheConnection();
  GetTheConnectionBack();
  ASSERT_TRUE(ref);
  EXPECT_TRUE(Revealed(buff->buttonTryAgain.Get()));
  EXPECT_TRUE(Revealed(buff->buttonHome.Get()));
  EXPECT_FALSE(buff->IsClosing());
}

// The notice's dim background takes every press, so the player cannot steer under it: the
// race waits, the bots' agents halted, also when something else sets it going meanwhile (a ground
// interstitial closing, the intro ending), and plays on when the notice goes.
TEST_F(Watchdog, ARaceWaitsUnderTheNoNetworkPopupAndPlaysOnWhenItGoes) {
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(h.StepUntil([&] { return race->IsState(GameState::Play); }, 30.0));
  h.StepSeconds(1.0);
  BotNavigation* bot = h.Find<BotNavigation>("BlueBot");
  ASSERT_NE(bot, nullptr);
  LoseTheConnection();
  EXPECT_TRUE(race->IsState(GameState::Pause));
  StepNet(2.0);
  EXPECT_TRUE(race->IsState(GameState::Pause));
  EXPECT_TRUE(bot->navMeshAgent->IsStopped());
  // What a ground interstitial's close does: the race is set going under the notice.
  race->ChangeState(GameState::Play);
  h.Step();
  EXPECT_TRUE(race->IsState(GameState::Pause));

  GetTheConnectionBack();
  EXPECT_TRUE(race->IsState(GameState::Play));
  h.Step();
  EXPECT_FALSE(bot->navMeshAgent->IsStopped());
}

TEST_F(Watchdog, TheReconnectFetchesTheSwitchesRestartsTheAdsAndFindsTheAppOutdated) {
  // The launch fetch failed: the switches were never read.
  RemoteConfigData* remote = RemoteConfigData::GetInstance();
  ASSERT_NE(remote, nullptr);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return Log::Contains("was unsuccessful", LogLevel::Error); }));
  LoseTheConnection();
  Ref<PopupRequireNetwork> popup(
      popups->listPopupShowings.back()->GetGameObject()->GetComponent<PopupRequireNetwork>());
  ASSERT_TRUE(popup);

  web.SetConfig(200, R"({"newVersionApp": "99.0.0"})");
  const size_t fetches = Log::Count("Fetching data...");
  web.probeStatus = 200;
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return popup->IsClosing(); }));
  EXPECT_TRUE(Log::Contains("Restart Ads"));
  EXPECT_EQ(Log::Count("Fetching data..."), fetches + 1);
  const int probes = web.probes;

  // The first read of the switches lets the waiting version check go on: everything
  // closes, and 0.3 s later the update prompt opens.
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return remote->isGetDataConfigFromKorvane; }));
  const double read = Time::ElapsedDouble();
  ASSERT_TRUE(h.StepUntil([&] { return popups->CheckPopupShowing<PopupUpdateNewVersion>(); }, 1.0));
  // The check looks for the read every 0.1 s.
  EXPECT_GE(Time::ElapsedDouble() - read, 0.29);
  EXPECT_LE(Time::ElapsedDouble() - read, 0.45);
  // The no-network popup has shrunk and gone, and the watchdog probed again.
  h.StepSeconds(kTween);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(popups->IsCheckingNetwork());
  EXPECT_TRUE(StepUntilAnswered(h, [&] { return web.probes > probes; }));
}

TEST_F(Watchdog, ExactlyOneWatchdogRunsHoweverTheNoNetworkPopupGoes) {
  struct Case {
    const char* label;
    std::function<void(Watchdog&, PopupRequireNetwork&)> go;
  };
  const Case cases[] = {
      {"online again, closed twice during its close tween",
       [](Watchdog& t, PopupRequireNetwork& p) {
         t.web.probeStatus = 200;
         ASSERT_TRUE(StepUntilAnswered(t.h, [&] { return p.IsClosing(); }));
         p.ActionClose();
         t.popups->RestartCheckingNetwork();
         t.h.StepSeconds(0.1);
         t.popups->CloseAllPopupShowing();
       }},
      {"closed with all the others, then online during its close tween",
       [](Watchdog& t, PopupRequireNetwork&) {
         t.popups->CloseAllPopupShowing();
         t.web.probeStatus = 200;
         t.h.StepSeconds(0.1);
       }},
      {"replaced by another popup, then online",
       [](Watchdog& t, PopupRequireNetwork&) {
         t.popups->ShowPopup<PopupTest>(true);
         t.web.probeStatus = 200;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LoseTheConnection();
    Ref<PopupRequireNetwork> popup(
        popups->listPopupShowings.back()->GetGameObject()->GetComponent<PopupRequireNetwork>());
    ASSERT_TRUE(popup);
    c.go(*this, *popup);
    h.StepSeconds(kTween + 0.2);
    EXPECT_FALSE(popup);
    EXPECT_TRUE(popups->IsCheckingNetwork());
    // One watchdog, and the popup's own probes ended with it.
    const size_t reloads = Log::Count("Run Reload all ads", LogLevel::Error);
    EXPECT_EQ(ProbesOfOneWatchdogPeriod(), 2);
    EXPECT_EQ(Log::Count("Run Reload all ads", LogLevel::Error), reloads);
    EXPECT_FALSE(NoNetworkShown());
    popups->CloseAllPopupShowing();
    h.StepSeconds(kTween + 0.1);
  }
}

}  // namespace
