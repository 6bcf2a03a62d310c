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
    web.Routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) { res.status = status; });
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
