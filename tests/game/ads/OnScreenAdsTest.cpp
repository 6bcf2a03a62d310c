// The game's ads as a player meets them in a window: the on-screen presenter driven by
// the pointer, through the objects' paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/UiAdPresenter.h"

using namespace engine;

TEST(OnScreenAds, ConsentThenTheFirstAppOpenAdClosedWithThePointerThenHomeWithTheBannerAndPanel) {
  Harness h;
  UiDriver ui(h);
  SdkModule::Current()->SetPresenter(std::make_unique<UiAdPresenter>());
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  auto active = [] { return SceneManager::GetActiveScene()->Name(); };

  ASSERT_TRUE(h.StepUntil([&] { return ui.IsVisible("HouseAds/Dialogs/Consent"); }, 2.0));
  EXPECT_TRUE(ui.IsVisible("SplashCanvas/Logo"));
  ASSERT_TRUE(ui.Click("HouseAds/Dialogs/Consent/Panel/Accept"));
  // The ads start; the first app-open ad comes up over the splash, which waits for it.
  ASSERT_TRUE(h.StepUntil([&] { return ui.IsVisible("HouseAds/Screens/Screen"); }, 3.0));
  h.StepSeconds(1.0);
  EXPECT_EQ(active(), "SplashScene");
  ASSERT_TRUE(ui.Click("HouseAds/Screens/Screen/Close"));
  ASSERT_TRUE(h.StepUntil([&] { return active() == "HomeScene"; }, 1.0));
  EXPECT_FALSE(ui.IsVisible("HouseAds/Screens/Screen"));

  AdsController* ads = AdsController::GetInstance();
  ASSERT_TRUE(ads->bannerView && ads->bannerView->IsLoaded());
  const std::string banner = "HouseAds/Banners/Banner_" + std::to_string(ads->bannerView->Id());
  EXPECT_TRUE(ui.IsVisible(banner));
  // The native panel stands above the banner, and its call to action takes the pointer.
  ads->NativeAdsObject()->ShowNativeAds();
  h.Step(2);
  EXPECT_TRUE(ui.IsVisible("AdsController/NativeAds/Panel"));
  EXPECT_EQ(ui.TextOf("AdsController/NativeAds/Panel/CallToAction/Label"), "Play now");
  GameObject* hit = ui.HitAt("AdsController/NativeAds/Panel/CallToAction");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, h.Find("AdsController/NativeAds/Panel/CallToAction")) << hit->Name();
}
