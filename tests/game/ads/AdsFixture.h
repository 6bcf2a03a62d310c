// The game's first scene launched headless, with the ads stand-in under the test's
// control: the house-ad network answers as each test scripts it, and the presenter's
// screens stay up until the test opens and closes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/SdkModule.h"

class AdsTest : public ::testing::Test {
 public:
  void SetUp() override {
    requestsAtHome = 0;
    ASSERT_TRUE(h.Host().LoadFirstScene(""));
    Presenter().SetAutomatic(false);
    h.Step();
    ASSERT_NE(Scenes(), nullptr);
    ASSERT_NE(Ads(), nullptr);
  }

  static SceneController* Scenes() { return SceneController::GetInstance(); }
  static AdsController* Ads() { return AdsController::GetInstance(); }
  static engine::HeadlessAdPresenter& Presenter() { return *engine::HeadlessAdPresenter::Current(); }
  static engine::HouseAdNetwork& Network() { return engine::SdkModule::Current()->GetNetwork(); }
  static std::string ActiveScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->Name() : "";
  }
  double Now() const { return engine::Time::ElapsedDouble(); }

  // Lets the splash hand over by its time-out (nothing initialises the ads here).
  void WaitForHome() {
    ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == "HomeScene"; }, 11.0));
  }

  // The home screen asks for a collapsible banner as it starts: waits for that answer
  // and takes the banners away, so a banner test starts with none of its own. Requests
  // made until then are left out of RequestsSinceHome.
  void SettleHomeBanner() {
    h.Step();
    ASSERT_TRUE(h.StepUntil([] { return !Ads()->IsLoadingBannerCollapsed(); }, 5.0));
    Ads()->DestroyBannerViewCollap();
    // Taking it away brings the normal banner back, made anew: that one goes too.
    Ads()->DestroyBannerAds();
    requestsAtHome = Network().Requests().size();
  }
  static inline size_t requestsAtHome = 0;

  engine::Harness h;
};
