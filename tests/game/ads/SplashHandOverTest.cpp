#include <string>
#include <vector>

#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

namespace {

struct HandOverCase {
  const char* name;
  std::vector<AdOutcome> appOpen;  // the first app-open load
  double closeAppOpenAt;           // below 0: a shown app-open ad stays up
  double showInterstitialAt;       // below 0: none; else an interstitial screen is up from then on
  double expectedAt;               // when "HomeScene" is entered
  bool byTimeOut;
  bool adsOff = false;  // the remote switch
};

}  // namespace

class SplashHandOver : public AdsTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SplashHandOver, HomeSceneIsEnteredOnceAtTheFirstOfItsCauses) {
  const HandOverCase& c = GetParam();
  Network().Script(AdFormat::AppOpen, c.appOpen);
  // The switches' own fetch answers first, so the test's value holds.
  ASSERT_TRUE(h.StepUntil([] { return RemoteConfigData::GetInstance()->isGetDataConfigFromKorvane; }, 2.0));
  RemoteConfigData::GetInstance()->isAdsAvailable = !c.adsOff;
  Ads()->InitMobileAds();
  const double start = Now();

  std::vector<double> handOvers;
  Ref<GameObject> home;
  bool interstitialShown = false;
  float barAtHandOver = -1;
  while (Now() - start < 16.0) {
    const double t = Now() - start;
    if (c.showInterstitialAt >= 0 && t >= c.showInterstitialAt && !interstitialShown) {
      interstitialShown = true;
      Ads()->ShowInterstitialAd(nullptr);
      ASSERT_TRUE(Presenter().Screen());
    }
    if (const AdScreen* s = Presenter().Screen(); s && s->format == AdFormat::AppOpen) {
      Presenter().Open();
      if (c.closeAppOpenAt >= 0 && t >= c.closeAppOpenAt) Presenter().Close();
    }
    h.Step();
    if (Slider* bar = Ads()->loadingBar.Get()) barAtHandOver = bar->Value();
    if (ActiveScene() == "HomeScene" && !home) {
      handOvers.push_back(Now() - start);
      home = SceneManager::GetActiveScene()->RootObjects().front();
    }
  }
  ASSERT_EQ(handOvers.size(), 1u) << "hand-overs: " << handOvers.size();
  EXPECT_NEAR(handOvers[0], c.expectedAt, 0.1);
  EXPECT_TRUE(Ads()->IsHomeScene());
  EXPECT_EQ(Ads()->IsSkipOpenAds(), c.byTimeOut);
  EXPECT_EQ(Log::Contains("SKip Open Ads"), c.byTimeOut);
  // With ads off the first ad is kept for a later return to the foreground, unseen.
  if (c.adsOff) EXPECT_NE(Ads()->AppOpenAd(), nullptr);
  // The time-out fills the bar in the frame before the scene changes.
  if (c.byTimeOut) EXPECT_EQ(barAtHandOver, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashHandOver,
    ::testing::Values(HandOverCase{"FirstLoadFails", {{AdOutcome::Kind::Fail, 3.0}}, -1, -1, 3.0, false},
                      HandOverCase{"ShownAndClosed", {AdOutcome::Fill(1.0)}, 4.0, -1, 4.0, false},
                      HandOverCase{"SucceedsWithAdsOff", {AdOutcome::Fill(1.0)}, 4.0, -1, 1.0, false, true},
                      // An interstitial is up when the app-open ad arrives: it cannot be shown.
                      HandOverCase{"CannotBeShown", {AdOutcome::Fill(2.0)}, -1, 1.5, 2.0, false},
                      HandOverCase{"FailsToOpen", {AdOutcome::FailToOpen()}, -1, -1, 10.0, true},
                      HandOverCase{"NeverAnswers", {AdOutcome::NeverAnswer()}, -1, -1, 10.0, true},
                      // Two causes: the time-out while the ad is up, then its close.
                      HandOverCase{"StillUpAtTimeOutThenClosed", {AdOutcome::Fill(1.0)}, 12.0, -1, 10.0, true},
                      // Two causes: the time-out, then a failed answer.
                      HandOverCase{"FailsAfterTheTimeOut", {{AdOutcome::Kind::Fail, 11.0}}, -1, -1, 10.0, true},
                      HandOverCase{"FillsAfterTheTimeOut", {AdOutcome::Fill(11.0)}, -1, -1, 10.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, FirstAdAfterTheHandOverWaitsForTheForeground) {
  Network().Script(AdFormat::AppOpen, {AdOutcome::Fill(11.0)});
  Ads()->InitMobileAds();
  h.StepSeconds(12.0);
  EXPECT_EQ(ActiveScene(), "HomeScene");
  EXPECT_NE(Ads()->AppOpenAd(), nullptr);
  EXPECT_EQ(Presenter().Screen(), nullptr);
  // A second first load destroys the stored ad and loads nothing.
  const size_t requests = Network().RequestCount(AdFormat::AppOpen);
  Ads()->LoadOpenAdsFirstTime();
  EXPECT_EQ(Ads()->AppOpenAd(), nullptr);
  EXPECT_EQ(Network().RequestCount(AdFormat::AppOpen), requests);
}

TEST_F(AdsTest, SecondControllerInALaterSceneGoesAtOnce) {
  AdsController* first = Ads();
  Ads()->InitMobileAds();
  h.StepSeconds(2.0);
  ASSERT_NE(first->interstitialAd, nullptr);
  ASSERT_TRUE(h.LoadScene("SplashScene"));
  EXPECT_EQ(Ads(), first);
  EXPECT_NE(first->interstitialAd, nullptr);
  h.Step();
  EXPECT_EQ(Ads(), first);
}
