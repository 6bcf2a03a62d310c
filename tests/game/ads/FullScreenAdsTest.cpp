/*
 * Tests interstitial and rewarded shows, above all that the caller's action runs exactly once
 * however the show ends. The parameterised test scripts the first loads, makes one show call and
 * plays the viewer by opening, earning and closing through the presenter. The later tests start
 * from loaded ads and cover what falls between shows: a second ad, a restart, overlapping loads
 * and a scene that goes away. Ad callbacks arrive on a later step, so the tests step after each
 * presenter call before they look at the result.
 */
#include <string>
#include <vector>

#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

namespace {

enum class Call { Interstitial, Reward };
// What the viewer does with the screen that comes up.
enum class Viewer { Close, EarnThenClose, FailToOpen };

// One show call with its scripted answers. An empty script leaves the network's default, which
// fills the request. The expected format can differ from the call, because a reward show may fall
// back to an interstitial.
struct ShowCase {
  const char* name;
  std::vector<AdOutcome> interstitial;  // its first load
  std::vector<AdOutcome> rewarded;
  Call call;
  Viewer viewer;
  bool screen;                      // the ad is shown (or tried), so the action waits
  AdFormat screenFormat;            // ...of this format
  std::vector<const char*> errors;  // logged at the error level
  bool adsOff = false;              // the remote switch
};

}  // namespace

// AdsTest already is a gtest fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class FullScreenShow : public AdsTest, public ::testing::WithParamInterface<ShowCase> {
 public:
  void SetUp() override {
    AdsTest::SetUp();
    if (HasFatalFailure()) return;
    WaitForHome();
  }
};

TEST_P(FullScreenShow, ActionRunsExactlyOnce) {
  const ShowCase& c = GetParam();
  // The scripts have to be in place before InitMobileAds, which sends the first requests.
  Network().Script(AdFormat::Interstitial, c.interstitial);
  Network().Script(AdFormat::Rewarded, c.rewarded);
  Ads()->InitMobileAds();
  h.StepSeconds(1.5);
  Log::ClearCaptured();
  // The switch is set after the loads, so in the ads-off cases it is the show itself that is held
  // back.
  RemoteConfigData::GetInstance()->isAdsAvailable = !c.adsOff;

  int ran = 0;
  size_t loadsWhenRun = 0;
  // Where no screen is expected the load counts are not compared, so the format picked for that
  // case has no effect.
  const AdFormat reloaded = c.screen ? c.screenFormat : AdFormat::Banner;
  auto action = [&] {
    ++ran;
    // Records how many loads had been requested when the action ran, which tells whether the
    // reload came before it or after.
    loadsWhenRun = Network().RequestCount(reloaded);
  };
  const size_t loadsBefore = Network().RequestCount(reloaded);
  if (c.call == Call::Interstitial)
    Ads()->ShowInterstitialAd(action);
  else
    Ads()->ShowRewardAd(action);

  if (!c.screen) {
    // With nothing to show, the action has already run by the time the call returns.
    EXPECT_EQ(ran, 1);  // at once
    EXPECT_EQ(Presenter().Screen(), nullptr);
    EXPECT_FALSE(Ads()->isShowingAdsDontChangeState);
  } else {
    // An ad scripted to fail to open reports it at the next frame, with no screen.
    EXPECT_EQ(Presenter().Screen() != nullptr, c.viewer != Viewer::FailToOpen);
    if (Presenter().Screen()) EXPECT_EQ(Presenter().Screen()->format, c.screenFormat);
    EXPECT_TRUE(Ads()->isShowingAdsDontChangeState);
    // From here the action must wait: opening the ad, and even earning the reward, does not run
    // it.
    EXPECT_EQ(ran, 0);
    if (c.viewer != Viewer::FailToOpen) {
      h.Step();
      EXPECT_EQ(ran, 0);
      Presenter().Open();
      h.Step();
      EXPECT_EQ(ran, 0);
      if (c.viewer == Viewer::EarnThenClose) Presenter().Earn();
      h.Step();
      Presenter().Close();
    }
    // This step delivers the close, or the failure to open, and with it the action.
    h.Step();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(Ads()->isShowingAdsDontChangeState);
    // The next ad of the kind is asked for before the action runs after a close, and
    // after it when the ad failed to open.
    EXPECT_EQ(loadsWhenRun, loadsBefore + (c.viewer == Viewer::FailToOpen ? 0 : 1));
    // One reload follows in either case. If loadsBefore is 1, the action sees 2 after a close and
    // 1 after a failed opening, and the total ends at 2.
    EXPECT_EQ(Network().RequestCount(reloaded), loadsBefore + 1);
  }
  // Leaves time for a late callback or the reloaded ad to run the action a second time.
  h.StepSeconds(3.0);
  EXPECT_EQ(ran, 1);
  for (const char* e : c.errors) EXPECT_TRUE(Log::Contains(e, LogLevel::Error)) << e;
  // The action also runs for a rewarded ad closed early; only this log line tells an earned reward
  // apart.
  EXPECT_EQ(Log::Contains("Given reward to player"), c.viewer == Viewer::EarnThenClose && c.screen);
}

// FailToOpen cases have screen set although no screen appears, because the action still waits for
// the failure report. RewardFallsBackToInterstitial leaves the rewarded request unanswered and so
// expects the interstitial format; RewardWithNeither leaves both unanswered and expects the action
// at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreenShow,
    ::testing::Values(
        ShowCase{"InterstitialClosed", {}, {}, Call::Interstitial, Viewer::Close, true, AdFormat::Interstitial, {}},
        ShowCase{"InterstitialNotReady",
                 {AdOutcome::NeverAnswer()},
                 {},
                 Call::Interstitial,
                 Viewer::Close,
                 false,
                 AdFormat::Interstitial,
                 {"Interstitial ad vintrel not ready"}},
        ShowCase{"InterstitialFailsToOpen",
                 {AdOutcome::FailToOpen()},
                 {},
                 Call::Interstitial,
                 Viewer::FailToOpen,
                 true,
                 AdFormat::Interstitial,
                 {"Interstitial ad failed to open full screen content with error : "}},
        ShowCase{"RewardEarnedThenClosed", {}, {}, Call::Reward, Viewer::EarnThenClose, true, AdFormat::Rewarded, {}},
        ShowCase{"RewardClosedEarly", {}, {}, Call::Reward, Viewer::Close, true, AdFormat::Rewarded, {}},
        ShowCase{"RewardFailsToOpen",
                 {},
                 {AdOutcome::FailToOpen()},
                 Call::Reward,
                 Viewer::FailToOpen,
                 true,
                 AdFormat::Rewarded,
                 {"Rewarded ad failed to open full screen content with error : "}},
        ShowCase{"RewardFallsBackToInterstitial",
                 {},
                 {AdOutcome::NeverAnswer()},
                 Call::Reward,
                 Viewer::Close,
                 true,
                 AdFormat::Interstitial,
                 {"rewarded ad not found"}},
        ShowCase{"RewardWithNeither",
                 {AdOutcome::NeverAnswer()},
                 {AdOutcome::NeverAnswer()},
                 Call::Reward,
                 Viewer::Close,
                 false,
                 AdFormat::Rewarded,
                 {"rewarded ad not found", "Interstitial ad vintrel not ready"}},
        // Ads off: nothing is shown and the action runs at once, also by way of the fall-back.
        ShowCase{"RewardWithAdsOff", {}, {}, Call::Reward, Viewer::Close, false, AdFormat::Rewarded, {}, true},
        ShowCase{"RewardFallBackWithAdsOff",
                 {},
                 {AdOutcome::NeverAnswer()},
                 Call::Reward,
                 Viewer::Close,
                 false,
                 AdFormat::Rewarded,
                 {"rewarded ad not found"},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

class FullScreenAds : public AdsTest {
 public:
  void SetUp() override {
    AdsTest::SetUp();
    if (HasFatalFailure()) return;
    WaitForHome();
    Ads()->InitMobileAds();
    h.StepSeconds(1.5);
    ASSERT_NE(Ads()->interstitialAd, nullptr);
  }
  void WatchAndClose() {
    Presenter().Open();
    h.Step();
    Presenter().Close();
    h.Step();
  }
};

// Separate counters show whose action ran: one kept from the first show would bring first to 2 at
// the second close.
TEST_F(FullScreenAds, ActionNeverCarriesOverToTheNextAd) {
  int first = 0, second = 0;
  Ads()->ShowInterstitialAd([&] { ++first; });
  WatchAndClose();
  h.StepSeconds(1.5);  // the next interstitial loads
  ASSERT_NE(Ads()->interstitialAd, nullptr);
  Ads()->ShowInterstitialAd([&] { ++second; });
  WatchAndClose();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(FullScreenAds, ShownAdTakenAwayByARestartStillRunsItsActionOnce) {
  int ran = 0;
  Ads()->ShowInterstitialAd([&] { ++ran; });
  Presenter().Open();
  h.Step();
  // The restart removes the ad while it is on screen, so no close will ever come. The action
  // therefore runs inside this call, and the later steps must not run it again.
  Ads()->RestartAds();
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(Ads()->isShowingAdsDontChangeState);
  EXPECT_EQ(Presenter().Screen(), nullptr);
  h.StepSeconds(2.0);
  EXPECT_EQ(ran, 1);
}

TEST_F(FullScreenAds, LateAnswerReleasesTheAdItReplaces) {
  // Two loads in flight: both answer, and the first ad is destroyed when the second lands.
  Network().Script(AdFormat::Interstitial, {AdOutcome::Fill(0.5), AdOutcome::Fill(1.0)});
  // A weak pointer does not keep the ad alive, so the check accepts both outcomes: already freed,
  // or still held somewhere but destroyed.
  std::weak_ptr<AdInterstitial> old = Ads()->interstitialAd;
  Ads()->LoadInterstitialAd();
  EXPECT_TRUE(old.expired() || old.lock()->IsDestroyed());
  Ads()->LoadInterstitialAd();
  ASSERT_TRUE(h.StepUntil([&] { return Ads()->interstitialAd != nullptr; }, 2.0));
  // Kept as a shared pointer so that the ad can still be asked whether it was destroyed, and so
  // that its address cannot be reused by the second one.
  std::shared_ptr<AdInterstitial> first = Ads()->interstitialAd;
  ASSERT_TRUE(h.StepUntil([&] { return Ads()->interstitialAd != first; }, 2.0));
  // The wait above would also end if the pointer became null, so this makes sure that the second
  // ad took its place.
  ASSERT_NE(Ads()->interstitialAd, nullptr);
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_FALSE(Ads()->interstitialAd->IsDestroyed());
}

TEST_F(FullScreenAds, CallbackAfterItsCallerWentFindsNothing) {
  // The caller's action holds a handle to its scene object, as callers do.
  Scene* home = SceneManager::GetActiveScene();
  Ref<GameObject> caller(home->RootObjects().front());
  int ran = 0, touched = 0;
  // The handle is captured by value and looked up when the action runs. A raw pointer would dangle
  // once the scene is gone.
  Ads()->ShowInterstitialAd([caller, &ran, &touched] {
    ++ran;
    if (GameObject* go = caller.Get()) {
      go->SetActive(true);
      ++touched;
    }
  });
  Presenter().Open();
  // The scene loaded has the same name but new objects, and the handle must not resolve to one of
  // them.
  ASSERT_TRUE(h.LoadScene("HomeScene"));  // the caller's scene goes while the ad is up
  h.Step();
  Presenter().Close();
  h.Step();
  EXPECT_EQ(ran, 1);
  // The action ran although its caller is gone, and the lookup gave null, so nothing was touched.
  EXPECT_EQ(touched, 0);
}
