/*
 * Takes one interstitial load through a scripted failure and its retry against a loopback probe
 * page, following each stage by counts of log lines and ad requests.
 */
#include <atomic>

#include "engine/core/Settings.h"
#include "engine/harness/NetWait.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

// A failed interstitial load probes the network: offline probes again 4 s later,
// online loads again 10 s after the answer.
TEST_F(AdsTest, InterstitialReloadWaitsForTheNetwork) {
  // Atomic because the server's handler reads it while the test changes it; declared before the
  // server, so it is destroyed after it.
  std::atomic<int> status{503};
  testing_support::LoopbackServer web;
  web.Routes().Get("/probe", [&](const httplib::Request&, httplib::Response& res) { res.status = status; });
  Settings::SetOverrides({{"network.probeUrl", web.Url("/probe")}});
  Network().Script(AdFormat::Interstitial, {AdOutcome::Fail(), AdOutcome::Fill()});
  const size_t loads = Network().RequestCount(AdFormat::Interstitial);
  auto probes = [] { return Log::Count("Wait Run ReloadAds Result", LogLevel::Error); };

  Ads()->LoadInterstitialAd();
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return probes() == 1; }));
  EXPECT_EQ(Log::Count("Run Reload Inter Ads", LogLevel::Error), 1u);
  h.StepSeconds(3.8);
  EXPECT_EQ(probes(), 1u);
  // Set before the 4 s wait runs out, so the second probe is the first to find the network.
  status = 200;
  ASSERT_TRUE(StepUntilAnswered(h, [&] { return probes() == 2; }));
  EXPECT_EQ(Network().RequestCount(AdFormat::Interstitial), loads + 1);
  // 9.8 s falls short of the 10 s wait; the next 0.4 s crosses it, at 10.2 s.
  h.StepSeconds(9.8);
  EXPECT_EQ(Network().RequestCount(AdFormat::Interstitial), loads + 1);
  h.StepSeconds(0.4);
  EXPECT_EQ(Network().RequestCount(AdFormat::Interstitial), loads + 2);
  EXPECT_FALSE(Ads()->IsReloadingInterstitial());
}

}  // namespace
