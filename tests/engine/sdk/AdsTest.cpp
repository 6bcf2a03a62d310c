#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/sdk/AdAppOpen.h"
#include "engine/sdk/AdInterstitial.h"
#include "engine/sdk/AdRewarded.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HouseAdNetwork.h"

using namespace engine;

namespace {

// Records every event of a full-screen ad by name, in order.
void Watch(AdFullScreen& ad, std::vector<std::string>& log) {
  // The handlers keep a reference to the log, so it must outlive the last event the ad can report.
  // Handlers add up: watching the same ad twice would log its events twice.
  ad.OnFullScreenOpened.Add([&log] { log.push_back("opened"); });
  ad.OnImpression.Add([&log] { log.push_back("impression"); });
  ad.OnPaid.Add(
      [&log](const AdValue& v) { log.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
  ad.OnClicked.Add([&log] { log.push_back("clicked"); });
  ad.OnFullScreenClosed.Add([&log] { log.push_back("closed"); });
  ad.OnFullScreenFailed.Add([&log](const AdError& e) { log.push_back("failed: " + e.message); });
}

// gtest builds a new fixture per test, so each test starts with its own harness and these timings.
class FullScreenAds : public ::testing::Test {
 protected:
  FullScreenAds() : h(Options()) {}
  static HarnessOptions Options() {
    HarnessOptions o;
    // The step lengths in the tests are chosen around these numbers, so changing one means going
    // through the steps again.
    o.settings = {{"ads.house.interstitial.latencySeconds", "1"},
                  {"ads.house.rewarded.latencySeconds", "1"},
                  {"ads.house.closeSeconds", "3"},
                  {"ads.house.rewardSeconds", "5"},
                  {"ads.house.paidMicros", "1200"}};
    return o;
  }

  // Steps the harness until the load is answered, for at most 5 s. A failed load returns null
  // without failing the test, while a missing answer returns null and does fail it. On a
  // successful load errorOut is overwritten too, with the empty error that came along.
  std::shared_ptr<AdInterstitial> LoadInterstitial(std::optional<AdError>* errorOut = nullptr) {
    std::shared_ptr<AdInterstitial> loaded;
    bool answered = false;
    AdInterstitial::Load("unit/inter", {.keywords = {"racing"}},
                         [&](std::shared_ptr<AdInterstitial> ad, std::optional<AdError> error) {
                           answered = true;
                           loaded = std::move(ad);
                           if (errorOut) *errorOut = error;
                         });
    EXPECT_TRUE(h.StepUntil([&] { return answered; }, 5));
    return loaded;
  }

  HeadlessAdPresenter& Presenter() { return *HeadlessAdPresenter::Current(); }
  HouseAdNetwork& Network() { return *HouseAdNetwork::Current(); }

  Harness h;
};

TEST_F(FullScreenAds, InterstitialLoadsAfterItsLatencyAndShowsOnce) {
  bool answered = false;
  std::shared_ptr<AdInterstitial> ad;
  AdInterstitial::Load("unit/inter", {.keywords = {"racing"}}, [&](auto loaded, std::optional<AdError> error) {
    answered = true;
    ad = loaded;
    EXPECT_FALSE(error.has_value());
  });
  EXPECT_FALSE(answered) << "answers never come inside the call";
  // 0.9 s is just short of the 1 s latency and 0.9 + 0.2 = 1.1 s just past it, which pins the
  // answer to the setting.
  h.StepSeconds(0.9);
  EXPECT_FALSE(answered);
  h.StepSeconds(0.2);
  ASSERT_TRUE(answered);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_EQ(ad->GetResponseInfo().format, AdFormat::Interstitial);
  EXPECT_EQ(ad->GetResponseInfo().unitId, "unit/inter");

  std::vector<std::string> log;
  Watch(*ad, log);
  ad->Show();
  // The ad is used up by the call itself, before a frame has run.
  EXPECT_FALSE(ad->CanShowAd());
  h.StepSeconds(0.1);
  ASSERT_NE(Presenter().Screen(), nullptr);
  EXPECT_EQ(Presenter().Screen()->format, AdFormat::Interstitial);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid 1200 USD"}));
  h.StepSeconds(3.1);  // the headless viewer closes it after 3 s
  EXPECT_EQ(Presenter().Screen(), nullptr);
  // Three events were logged on opening, so a size of 4 proves that the close was reported once
  // and nothing else came with it.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log.back(), "closed");

  ad->Show();  // an ad shows once
  h.Step(2);
  EXPECT_EQ(log.back(), "failed: The ad has already been shown.");
  EXPECT_EQ(Presenter().Screen(), nullptr);
}

TEST_F(FullScreenAds, ScriptedOutcomes) {
  // Loads take these outcomes in order, one each, so the loads below must keep this sequence.
  Network().Script(AdFormat::Interstitial, {AdOutcome::Fail("No fill.", kAdErrorNoFill), AdOutcome::NeverAnswer(),
                                            AdOutcome::FailToOpen("Creative broken."), AdOutcome::Fill(0.1)});

  std::optional<AdError> error;
  EXPECT_EQ(LoadInterstitial(&error), nullptr);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, kAdErrorNoFill);
  EXPECT_EQ(error->message, "No fill.");

  bool answered = false;
  // LoadInterstitial cannot be used here, since it expects an answer within 5 s.
  AdInterstitial::Load("unit/inter", {}, [&](auto, auto) { answered = true; });
  h.StepSeconds(120);
  EXPECT_FALSE(answered);
  EXPECT_EQ(Network().Unanswered(), 1u);

  // This outcome still fills the load; the failure shows up at Show, with no opened or impression
  // event before it.
  auto broken = LoadInterstitial();
  ASSERT_TRUE(broken);
  std::vector<std::string> log;
  Watch(*broken, log);
  broken->Show();
  h.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"failed: Creative broken."}));
  EXPECT_EQ(Presenter().Screen(), nullptr);

  const double before = Time::ElapsedDouble();
  auto quick = LoadInterstitial();
  EXPECT_TRUE(quick);
  // The limit lies between the scripted 0.1 s and the 1 s of the settings, so it tells which of
  // the two was used.
  EXPECT_LT(Time::ElapsedDouble() - before, 0.2);
  // With the script used up, loads follow the settings again (fill).
  EXPECT_TRUE(LoadInterstitial());
  // Four scripted loads and one from the settings make 5: failed and unanswered requests count as
  // well.
  EXPECT_EQ(Network().RequestCount(AdFormat::Interstitial), 5u);
}

TEST(HouseAdScripts, SettingsScriptAndBadEntries) {
  HarnessOptions o;
  o.settings = {{"ads.house.rewarded.script", R"(["fail", {"outcome": "fill", "latencySeconds": 0.05}, "maybe"])"},
                {"ads.house.rewarded.failMessage", "Nothing to show."}};
  Harness h(o);
  // Entries are counted from 0, so entry 2 is "maybe". It is reported before any load is made.
  EXPECT_TRUE(h.LogContains("ads.house.rewarded.script\" entry 2", LogLevel::Error));
  std::vector<std::string> answers;
  for (int i = 0; i < 3; ++i)
    AdRewarded::Load("unit/rv", {},
                     [&](auto ad, std::optional<AdError> e) { answers.push_back(ad ? "ad" : e->message); });
  // Answers are logged as they arrive, not as requested: the second load's 0.05 s fill overtakes
  // the first load's failure.
  h.StepSeconds(2);
  // The quick fill answers first; the load after the script uses the settings (fill).
  EXPECT_EQ(answers, (std::vector<std::string>{"ad", "Nothing to show.", "ad"}));
}

TEST_F(FullScreenAds, RewardOnlyAfterTheCountdownAndBeforeTheClose) {
  auto load = [&] {
    std::shared_ptr<AdRewarded> ad;
    AdRewarded::Load("unit/rv", {}, [&](auto loaded, auto) { ad = loaded; });
    EXPECT_TRUE(h.StepUntil([&] { return ad != nullptr; }, 5));
    return ad;
  };

  // Automatic viewer: watches to the end, earns, then closes.
  auto watched = load();
  std::vector<std::string> log;
  Watch(*watched, log);
  watched->Show([&](const AdReward& r) { log.push_back("reward " + r.type); });
  h.StepSeconds(4.9);
  // The 3 s of closeSeconds have passed by now, yet no close is logged: a rewarded ad stays up for
  // its countdown of 5 s.
  EXPECT_EQ(log.size(), 3u);  // opened, impression, paid
  h.StepSeconds(0.2);
  // In "reward reward" the first word is the handler's prefix and the second the reward's type.
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid 1200 USD", "reward reward", "closed"}));

  // Driven by hand: closed early, no reward; a click is reported.
  Presenter().SetAutomatic(false);
  auto early = load();
  log.clear();
  Watch(*early, log);
  early->Show([&](const AdReward&) { log.push_back("reward"); });
  h.Step();
  // With the automatic viewer off, Show leaves the ad waiting until Open is called.
  EXPECT_FALSE(Presenter().ScreenOpen());
  Presenter().Open();
  Presenter().Click();
  // 10 s is past both the close and the reward time, so neither timer acts in manual mode.
  h.StepSeconds(10);  // nobody closes it
  EXPECT_TRUE(Presenter().ScreenOpen());
  Presenter().Close();
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid 1200 USD", "clicked", "closed"}));

  // Earned by hand.
  auto earned = load();
  log.clear();
  Watch(*earned, log);
  earned->Show([&](const AdReward&) { log.push_back("reward"); });
  h.Step();
  Presenter().Open();
  Presenter().Earn();
  Presenter().Earn();  // once only
  Presenter().Close();
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid 1200 USD", "reward", "closed"}));
}

TEST_F(FullScreenAds, PresenterFailureAndOneScreenAtATime) {
  Presenter().SetAutomatic(false);
  auto first = LoadInterstitial();
  auto second = LoadInterstitial();
  std::vector<std::string> firstLog, secondLog;
  Watch(*first, firstLog);
  Watch(*second, secondLog);
  first->Show();
  // The second ad was never shown and the first has no open screen yet; the pending show alone
  // blocks it.
  EXPECT_FALSE(second->CanShowAd());
  second->Show();
  h.Step();
  EXPECT_EQ(secondLog, (std::vector<std::string>{"failed: Another full-screen ad is showing."}));
  Presenter().FailToOpen("Display lost.");
  h.Step();
  EXPECT_EQ(firstLog, (std::vector<std::string>{"failed: Display lost."}));
  EXPECT_EQ(Presenter().Screen(), nullptr);
}

TEST_F(FullScreenAds, DestroyedOrAbandonedWhileShowing) {
  auto ad = LoadInterstitial();
  std::vector<std::string> log;
  Watch(*ad, log);
  ad->Show();
  h.Step(2);      // the screen opens; its events arrive the frame after
  ad->Destroy();  // takes the screen down; nothing more is reported
  EXPECT_EQ(Presenter().Screen(), nullptr);
  // Longer than the 3 s close time, so a close still pending after Destroy would turn up in the
  // log.
  h.StepSeconds(5);
  EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid 1200 USD"}));

  // The game drops its only reference while the ad is up: the screen keeps it alive and
  // its close still reaches the handlers.
  auto dropped = LoadInterstitial();
  bool closed = false;
  dropped->OnFullScreenClosed.Add([&] { closed = true; });
  dropped->Show();
  std::weak_ptr<AdInterstitial> weak = dropped;
  dropped.reset();
  EXPECT_FALSE(weak.expired());
  h.StepSeconds(4);
  EXPECT_TRUE(closed);
  // The reference that kept the ad alive is checked one frame after the close, not inside it.
  h.Step();
  EXPECT_TRUE(weak.expired());
}

TEST_F(FullScreenAds, CloseHandlerMayReplaceTheAdAndLaterHandlersStillRun) {
  // The usual pattern: the first close handler destroys the shown ad and loads the next;
  // a handler attached afterwards (the caller's continuation) must still run, once.
  auto ad = LoadInterstitial();
  std::shared_ptr<AdInterstitial> current = ad;
  std::vector<std::string> order;
  // Captures by reference: a handler holding its own ad's shared_ptr by value would form a cycle
  // and keep the ad alive.
  ad->OnFullScreenClosed.Add([&] {
    order.push_back("reload");
    current->Destroy();
    current.reset();
  });
  ad->OnFullScreenClosed.Add([&] { order.push_back("continue"); });
  ad->Show();
  // Leaves current as the test's last reference, so the first handler drops it while the ad is
  // still calling its handlers.
  ad.reset();
  h.StepSeconds(4);
  EXPECT_EQ(order, (std::vector<std::string>{"reload", "continue"}));
}

TEST_F(FullScreenAds, AppOpenAndRequestsAreRecorded) {
  std::shared_ptr<AdAppOpen> ad;
  AdAppOpen::Load("unit/open", {}, [&](auto loaded, auto) { ad = loaded; });
  ASSERT_TRUE(h.StepUntil([&] { return ad != nullptr; }, 5));
  std::vector<std::string> log;
  Watch(*ad, log);
  ad->Show();
  h.StepSeconds(3.2);
  EXPECT_EQ(log.front(), "opened");
  EXPECT_EQ(log.back(), "closed");

  std::optional<AdError> error;
  // An empty unit id is refused through the callback, like other load failures.
  AdAppOpen::Load("", {}, [&](auto, std::optional<AdError> e) { error = e; });
  h.StepSeconds(1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, kAdErrorInvalidRequest);

  // Loaded just for the request it leaves behind; the ad itself is dropped.
  LoadInterstitial();
  const ServedRequest& last = Network().Requests().back();
  EXPECT_EQ(last.format, AdFormat::Interstitial);
  EXPECT_EQ(last.unitId, "unit/inter");
  EXPECT_EQ(last.request.keywords, (std::vector<std::string>{"racing"}));
}

TEST(AdService, InitialiseAnswersOnTheMainLoopAndKeepsTheSwitch) {
  HarnessOptions o;
  o.settings = {{"ads.house.initSeconds", "0.5"}};
  Harness h(o);
  EXPECT_FALSE(AdService::EventsOnMainThread());
  AdService::SetEventsOnMainThread(true);
  EXPECT_TRUE(AdService::EventsOnMainThread());
  std::optional<AdInitStatus> status;
  AdService::Initialize([&](const AdInitStatus& s) { status = s; });
  EXPECT_FALSE(AdService::IsInitialized());
  // 0.4 s is short of the 0.5 s set above, and 0.6 s is past it.
  h.StepSeconds(0.4);
  EXPECT_FALSE(status);
  h.StepSeconds(0.2);
  ASSERT_TRUE(status);
  ASSERT_EQ(status->adapters.size(), 1u);
  EXPECT_TRUE(status->adapters[0].ready);
  EXPECT_TRUE(AdService::IsInitialized());

  std::optional<AdError> inspector;
  AdService::OpenInspector([&](std::optional<AdError> e) { inspector = e; });
  h.Step(2);
  // The callback must have run within two frames, and here it carries an error with a message.
  ASSERT_TRUE(inspector);
  EXPECT_FALSE(inspector->message.empty());
}

}  // namespace
