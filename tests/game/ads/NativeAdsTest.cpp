/*
 * Checks when the native ad panel shows, waits or stays hidden as loads succeed, fail or are still
 * pending. A test scripts the network's answers, requests an ad through the controller, and then
 * asks the panel to show, as a screen would. The panel depends on the controller's stored ad and
 * loading flag, so the order of request, elapsed time and show decides the result. Counts of
 * routines, requests and log lines reveal duplicate work that the panel's look would not.
 */
#include <string>

#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

class NativeAds : public AdsTest {
 public:
  void SetUp() override {
    AdsTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    WaitForHome();
    panel = Ads()->NativeAdsObject();
    ASSERT_NE(panel, nullptr);
  }
  // Both must agree: the object being active and the panel's own flag.
  bool Shown() const { return panel->adNativePanel->ActiveSelf() && panel->isShowingNativeAds; }
  // Counts the routines of the whole runtime, so tests compare it with an earlier count and not
  // with a fixed number.
  size_t Routines() { return h.Rt().Routines().Count(); }

  NativeAdsObject* panel = nullptr;
};

TEST_F(NativeAds, PanelWaitsForThePendingLoadThenFillsFromTheAd) {
  Network().Script(AdFormat::Native, {AdOutcome::Fill(2.0)});
  Ads()->RequestNativeAd();
  h.StepSeconds(0.5);
  const size_t before = Routines();
  panel->ShowNativeAds();
  panel->ShowNativeAds();  // a second screen opening meanwhile: the same wait serves it
  EXPECT_EQ(Routines(), before + 1);
  EXPECT_TRUE(panel->IsWaitingForNativeAds());
  EXPECT_FALSE(Shown());
  // The wait began at 0.5 s, so it looks at 1.0, 1.5, 2.0 and 2.5 s. This step ends at 1.95 s,
  // just before the ad loads; the next ends at 2.55 s, past the 2.5 s look.
  h.StepSeconds(1.45);
  EXPECT_FALSE(Shown());
  h.StepSeconds(0.6);  // loaded at 2 s; the wait looks every 0.5 s
  ASSERT_TRUE(Shown());
  EXPECT_FALSE(panel->IsWaitingForNativeAds());
  EXPECT_EQ(panel->adNativeHeadline->text, Network().Creative().headline);
  EXPECT_EQ(panel->adNativeCallToAction->text, Network().Creative().callToAction);
  EXPECT_EQ(panel->adAdvertiser->text, Network().Creative().advertiser);
  ASSERT_NE(panel->adIcon->GetSprite(), nullptr);
  EXPECT_GT(panel->adIcon->GetSprite()->GetTexture()->Width(), 0);
  h.Step(2);
  EXPECT_TRUE(Log::Contains("Native Ads Show Done"));
  EXPECT_TRUE(Log::Contains("Show native ads complete"));
}

TEST_F(NativeAds, ShownPanelIsReusedAndRefilledAfterARaceHidIt) {
  Ads()->RequestNativeAd();
  h.StepSeconds(1.0);
  panel->ShowNativeAds();
  h.Step();
  ASSERT_TRUE(Shown());
  const size_t requests = Network().RequestCount(AdFormat::Native);
  // Drops the lines of the first show, so the match below can come only from the second call.
  Log::ClearCaptured();
  panel->ShowNativeAds();
  EXPECT_TRUE(Log::Contains("Call function ShowNativeAds"));
  EXPECT_FALSE(panel->IsWaitingForNativeAds());
  panel->HideNativeAds();
  EXPECT_FALSE(panel->adNativePanel->ActiveSelf());
  panel->ShowNativeAds();
  h.Step();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Network().RequestCount(AdFormat::Native), requests);  // the same ad, no new load
}

// The home screen asks for the panel while a native load is pending and the player starts
// a race before it loads: the race's hide ends that wait, so the panel stays off over the
// race, and the next screen that asks fills it again.
TEST_F(NativeAds, ARaceStartedDuringAPendingLoadKeepsThePanelOff) {
  Network().Script(AdFormat::Native, {AdOutcome::Fill(3.0)});
  Ads()->RequestNativeAd();
  h.StepSeconds(0.5);
  panel->ShowNativeAds();
  ASSERT_TRUE(panel->IsWaitingForNativeAds());
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  EXPECT_FALSE(panel->IsWaitingForNativeAds());
  h.StepSeconds(4.0);
  // The load must have ended by now, or a hidden panel would prove nothing: an ad is there and
  // still no wait picks it up.
  ASSERT_FALSE(Ads()->isLoadingNativeAds);
  EXPECT_FALSE(panel->adNativePanel->ActiveSelf());
  EXPECT_FALSE(panel->isShowingNativeAds);
  panel->ShowNativeAds();
  h.Step();
  EXPECT_TRUE(Shown());
}

TEST_F(NativeAds, NoAdAndNoLoadLeavesThePanelHiddenForTheNextTry) {
  panel->ShowNativeAds();
  h.Step();
  EXPECT_TRUE(Log::Contains("native ads null", LogLevel::Error));
  EXPECT_FALSE(panel->adNativePanel->ActiveSelf());
  EXPECT_FALSE(panel->isShowingNativeAds);
}

TEST_F(NativeAds, AdsOffNeverShowsThePanelButStillLoads) {
  RemoteConfigData::GetInstance()->isAdsAvailable = false;
  Ads()->RequestNativeAd();
  h.StepSeconds(1.0);
  EXPECT_NE(Ads()->nativeAd, nullptr);
  Log::ClearCaptured();
  panel->ShowNativeAds();
  h.StepSeconds(1.0);
  EXPECT_FALSE(panel->adNativePanel->ActiveSelf());
  EXPECT_FALSE(Log::Contains("Call function ShowNativeAds"));
}

TEST_F(NativeAds, RaceStartReplacesTheStoredAdWhenTheRemoteAsks) {
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload);
    Ads()->RequestNativeAd();
    h.StepSeconds(1.0);
    // Holding the old ad keeps its address in use, so a new ad cannot be mistaken for it in the
    // comparison below.
    std::shared_ptr<AdNative> stored = Ads()->nativeAd;
    ASSERT_NE(stored, nullptr);
    // Set before the level loads, because the race's start is what acts on it.
    RemoteConfigData::GetInstance()->isReloadNativeAdsWhenAtGamePlayScene = reload;
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.StepSeconds(1.0);
    EXPECT_EQ(Ads()->nativeAd != stored, reload);
    ASSERT_TRUE(h.LoadScene("HomeScene"));
  }
}

TEST_F(NativeAds, FailedLoadKeepsOneWaitAndOneLoopHoweverManyScreensAsk) {
  Network().Script(AdFormat::Native, {AdOutcome::Fail(), AdOutcome::Fail(), AdOutcome::Fail()});
  Ads()->RequestNativeAd();
  h.StepSeconds(1.0);
  // The loading flag stays set after the failure while the reload loop runs, so the panel waits
  // instead of reporting a null ad.
  EXPECT_TRUE(Ads()->isLoadingNativeAds);
  EXPECT_TRUE(Ads()->IsReloadingNative());
  // Taken with the reload loop already running, so the one routine added below is the panel's
  // wait.
  const size_t before = Routines();
  for (int i = 0; i < 5; ++i) {
    panel->ShowNativeAds();  // five popups opened offline
    h.StepSeconds(0.3);
  }
  EXPECT_EQ(Routines(), before + 1);
  Ads()->RequestNativeAd();  // another caller's request fails too
  h.StepSeconds(1.0);
  // One failure for each of the two explicit requests; the loop has added none in these 3.5 s.
  EXPECT_EQ(Log::Count("native ads load failed", LogLevel::Error), 2u);
  EXPECT_EQ(Routines(), before + 1);  // the running loop covers it
  EXPECT_FALSE(Shown());
}
