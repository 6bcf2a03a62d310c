/*
 * Checks that the remote ads switch takes effect at the moment of a show, and that an interstitial
 * which opens ends up in the analytics file. One loaded ad is first held back and then shown, with
 * the test working the presenter by hand.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/sdk/Analytics.h"

using namespace engine;

namespace {

// Reads the analytics file back, one JSON object per line, and turns each event into its name
// followed by its compact parameters.
std::vector<std::string> Events() {
  std::vector<std::string> out;
  std::ifstream in(Analytics::File());
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == "event") out.push_back(j["name"].get<std::string>() + " " + j["params"].dump());
  }
  return out;
}

// The remote ads switch is read at each show, and an interstitial that opens is reported.
TEST_F(AdsTest, TheRemoteSwitchBlocksShowsAndOpeningsAreReported) {
  ASSERT_TRUE(h.StepUntil([] { return TrackingManager::GetInstance()->isCanFire(); }, 3.0));
  Ads()->LoadInterstitialAd();
  ASSERT_TRUE(h.StepUntil([] { return Ads()->interstitialAd != nullptr; }, 3.0));

  RemoteConfigData::GetInstance()->isAdsAvailable = false;
  int ran = 0;
  Ads()->ShowInterstitialAd([&] { ++ran; });
  // A blocked show runs the action inside the call, so the caller is never left waiting.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Presenter().Screen(), nullptr);

  RemoteConfigData::GetInstance()->isAdsAvailable = true;
  Ads()->ShowInterstitialAd([&] { ++ran; });
  h.Step(2);
  Presenter().Open();
  h.Step(2);
  Presenter().Close();
  h.Step(2);
  EXPECT_EQ(ran, 2);
  const auto events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), R"(ad_inter_show {"Net":"Vintrel"})");
}

}  // namespace
