#include <atomic>

#include "engine/core/Settings.h"
#include "engine/harness/NetWait.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

class AdsReload : public AdsTest {
 public:
  void SetUp() override {
    AdsTest::SetUp();
    // Each probe closes its connection, so the server stops at once at the end.
    web.Routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_header("Connection", "close");
    });
    Settings::SetOverrides({{"network.probeUrl", web.Url("/probe")}});
  }
  static size_t Passes() { return Log::Count("Run Reload Reward Ads", LogLevel::Error); }
  static size_t Probes() { return Log::Count("Wait Run ReloadAds Result", LogLevel::Error); }

  std::atomic<int> status{503};
  testing_support::LoopbackServer web;
};

}  // namespace

// Failures from several loads while offline make one loop, which probes every 2 s and
// loads once, 10 s after the probe that finds the network.
TEST_F(AdsReload, RewardedFailuresShareOneLoopThatWaitsForTheNetwork) {
  Network().Script(AdFormat::Rewarded, {AdOutcome::Fail(), AdOutcome::Fail(), AdOutcome::Fail(), AdOutcome::Fill()});
  const size_t loads = Network().RequestCount(AdFormat::Rewarded);
  for (int i = 0; i < 3; ++i) Ads()->LoadRewardedAd();
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return Probes() == 1; }));
  EXPECT_TRUE(Ads()->IsReloadingRewarded());
  EXPECT_EQ(Log::Count("Reward fialed to load", LogLevel::Error), 3u);
  EXPECT_EQ(Passes(), 1u);

  // Offline: the next pass 2 s after the answer, and no other loop beside it.
  h.StepSeconds(1.9);
  EXPECT_EQ(Passes(), 1u);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return Probes() == 2; }));
  EXPECT_EQ(Passes(), 2u);

  status = 200;
  h.StepSeconds(1.95);
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return Probes() == 3; }));
  EXPECT_EQ(Network().RequestCount(AdFormat::Rewarded), loads + 3);
  h.StepSeconds(9.8);
  EXPECT_EQ(Network().RequestCount(AdFormat::Rewarded), loads + 3);
  h.StepSeconds(0.4);
  EXPECT_EQ(Network().RequestCount(AdFormat::Rewarded), loads + 4);
  EXPECT_FALSE(Ads()->IsReloadingRewarded());
  ASSERT_TRUE(h.StepUntil([] { return Ads()->rewardedAd != nullptr; }, 2.0));
  EXPECT_EQ(Passes(), 3u);
}

// Banner failures from several callers make one loop per banner kind; each probes 10 s
// after the failure (on the phone build) and again 10 s after each offline answer.
TEST_F(AdsReload, BannerFailuresFromSeveralCallersShareOneLoopPerKind) {
  WaitForHome();
  SettleHomeBanner();
  auto collapsibleRequests = [] {
    size_t n = 0;
    for (const ServedRequest& r : Network().Requests())
      n += r.format == AdFormat::Banner && r.request.extras.count("collapsible");
    return n;
  };
  auto offline = [] { return Log::Count("ReloadAds - not connect- retry check connect", LogLevel::Error); };
  Network().Script(AdFormat::Banner, {AdOutcome::Fail(), AdOutcome::Fail(), AdOutcome::Fail(), AdOutcome::Fail()});
  Ads()->LoadBannerAd(0);
  Ads()->LoadBannerCollap();
  h.StepSeconds(1.0);
  Ads()->LoadBannerAd(0);  // a second caller of each kind, after the first failures
  Ads()->LoadBannerCollap();
  h.StepSeconds(1.0);
  EXPECT_TRUE(Ads()->IsReloadingBanner());
  EXPECT_TRUE(Ads()->IsReloadingBannerCollapsed());
  EXPECT_EQ(Log::Count("Banner collap view failed to load an ad with error : ", LogLevel::Error), 2u);

  h.StepSeconds(8.9);  // 10 s after the first failures: one probe per kind
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return offline() >= 2; }));
  h.StepSeconds(1.0);
  EXPECT_EQ(offline(), 2u);

  status = 200;
  const size_t before = collapsibleRequests();
  h.StepSeconds(9.9);
  ASSERT_TRUE(StepUntilAnswered(
      h, [&] { return Log::Count("Reload Banner Collapsed Ads -  connect- retry get ads", LogLevel::Error) == 1; }));
  ASSERT_TRUE(StepUntilAnswered(
      h, [&] { return Log::Count("Reload Banner Ads -  connect- retry get ads", LogLevel::Error) == 1; }));
  EXPECT_EQ(collapsibleRequests(), before + 1);
  h.StepSeconds(12.0);
  EXPECT_EQ(Log::Count("Reload Banner Collapsed Ads -  connect- retry get ads", LogLevel::Error), 1u);
  EXPECT_FALSE(Ads()->IsReloadingBanner());
  EXPECT_FALSE(Ads()->IsReloadingBannerCollapsed());
  EXPECT_TRUE(Log::Contains("Banner collap view loaded an ad with response : "));
}
