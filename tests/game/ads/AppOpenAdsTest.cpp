/*
 * Tests when a stored app-open ad is shown on a return to the foreground: its age, another ad on
 * screen, the remote switch and the splash all matter. The fixture brings the game to the home
 * screen with one ad stored, and tests then move the wall clock or raise app states and look at
 * the presenter, the log and the request count.
 */
#include <chrono>
#include <string>

#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/sdk/WallClock.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;
using namespace std::chrono_literals;

class AppOpenAds : public AdsTest {
 public:
  // The splash handed over; the first app-open ad came after it and waits, stored.
  void SetUp() override {
    AdsTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    // The fill is scripted so late that the splash is over when it arrives; the ad is then stored
    // instead of being shown at launch.
    Network().Script(AdFormat::AppOpen, {AdOutcome::Fill(10.5)});
    Ads()->InitMobileAds();
    WaitForHome();
    h.StepSeconds(1.0);
    ASSERT_NE(Ads()->AppOpenAd(), nullptr);
  }
  void ReturnToForeground() {
    SdkModule::Current()->RaiseAppState(AppState::Background);
    SdkModule::Current()->RaiseAppState(AppState::Foreground);
    h.Step(2);
  }
};

TEST_F(AppOpenAds, UsableForFourHoursOfWallClock) {
  struct Case {
    std::chrono::minutes age;
    bool shown;
  };
  for (const Case& c : {Case{3h + 59min, true}, Case{4h, false}}) {
    SCOPED_TRACE(c.age.count());
    // The first pass uses up its ad, so the second needs a fresh one whose age starts anew.
    // Exactly 4 h already counts as stale.
    if (!Ads()->AppOpenAd()) ASSERT_TRUE(h.StepUntil([] { return Ads()->AppOpenAd() != nullptr; }, 2.0));
    WallClock::Advance(std::chrono::duration_cast<std::chrono::seconds>(c.age));
    EXPECT_EQ(Ads()->isOpenAdsAvailable(), c.shown);
    const size_t loads = Network().RequestCount(AdFormat::AppOpen);
    Log::ClearCaptured();
    ReturnToForeground();
    EXPECT_EQ(Presenter().Screen(), nullptr);  // shown only after 0.2 s
    h.StepSeconds(0.25);
    EXPECT_EQ(Presenter().Screen() != nullptr, c.shown);
    EXPECT_EQ(Log::Contains("Reload and show open ads"), !c.shown);
    if (c.shown) {
      Presenter().Open();
      h.Step();
      Presenter().Close();
      h.Step(2);
    } else {
      EXPECT_EQ(Ads()->AppOpenAd(), nullptr);  // the stale ad is destroyed and a new one asked for
    }
    // Both paths ask for one new ad: after the close when it was shown, on the return when it was
    // stale.
    EXPECT_EQ(Network().RequestCount(AdFormat::AppOpen), loads + 1);
    h.StepSeconds(1.0);
  }
}

TEST_F(AppOpenAds, NeverOverAnotherFullScreenAdAndShownWithAdsOff) {
  Ads()->LoadInterstitialAd();
  h.StepSeconds(1.5);
  Ads()->ShowInterstitialAd(nullptr);
  Presenter().Open();
  ReturnToForeground();
  h.StepSeconds(0.5);
  EXPECT_TRUE(Log::Contains("Don't show open ads when change state because user watch ads"));
  EXPECT_EQ(Presenter().Screen()->format, AdFormat::Interstitial);
  Presenter().Close();
  h.Step(2);

  // The remote switch holds back only the first show at launch.
  RemoteConfigData::GetInstance()->isAdsAvailable = false;
  ReturnToForeground();
  h.StepSeconds(0.25);
  ASSERT_NE(Presenter().Screen(), nullptr);
  EXPECT_EQ(Presenter().Screen()->format, AdFormat::AppOpen);
}

TEST_F(AdsTest, ForegroundDuringTheSplashOnlyLogs) {
  // With no answer the splash keeps waiting and no ad is stored, so a foreground event has nothing
  // to show and must not send a second request.
  Network().Script(AdFormat::AppOpen, {AdOutcome::NeverAnswer()});
  Ads()->InitMobileAds();
  h.StepSeconds(1.0);
  const size_t loads = Network().RequestCount(AdFormat::AppOpen);
  SdkModule::Current()->RaiseAppState(AppState::Foreground);
  h.StepSeconds(0.5);
  EXPECT_TRUE(Log::Contains("App State changed to : Foreground"));
  EXPECT_EQ(Network().RequestCount(AdFormat::AppOpen), loads);
  EXPECT_EQ(Presenter().Screen(), nullptr);
}
