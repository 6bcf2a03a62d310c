// The game from its first scene to the home screen, headless, with the ads stand-in
// under the test's control (the rewarded ad's screen stays until the test opens, earns
// and closes it), and short ways to the buff popup, the home canvas and the analytics
// events sent since the fixture started.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Popup/PopupRateUs.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "_InGame/Scripts/UI/UICanvasHome.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/HeadlessAdPresenter.h"

namespace home_test {

// The panels slide in 0.4 s; popups and their buttons scale in 0.3 s.
constexpr double kSlide = 0.4;
constexpr double kTween = 0.3;
constexpr const char* kCanvas = "UICanvasHome";
constexpr const char* kNameField = "UICanvasHome/Top/NamePlate";
constexpr const char* kNameTag = "UICanvasHome/Center/NameTag";
constexpr const char* kTapToStart = "UICanvasHome/Bottom/ButtonTapToStart";
// Paths inside the buff popup.
constexpr const char* kNoThanks = "Panel/Offers/ButtonNoThanks";
constexpr const char* kTryAgain = "Panel/ButtonTryAgain";
constexpr const char* kHome = "Panel/ButtonHome";
inline std::string Offer(int i) { return "Panel/Offers/Frame" + std::to_string(i) + "/ButtonGet"; }

inline engine::HeadlessAdPresenter& Presenter() { return *engine::HeadlessAdPresenter::Current(); }
inline std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->Name() : "";
}
inline bool Loading() { return SceneController::GetInstance()->IsLoading(); }

// The last shown popup of class T, or null.
template <class T>
T* Shown() {
  T* found = nullptr;
  for (const auto& entry : PopupController::GetInstance()->listPopupShowings)
    if (PopupBase* p = entry.Get())
      if (auto* t = dynamic_cast<T*>(p)) found = t;
  return found;
}
// The buff popup that is shown, or null.
inline PopupBuffItem* Buff() { return Shown<PopupBuffItem>(); }
inline std::string BuffPath(const std::string& rest) { return Buff()->GetTransform()->Path() + "/" + rest; }

// Every analytics event of the run, as "name {params}".
inline std::vector<std::string> Events() {
  std::vector<std::string> events;
  std::ifstream in(engine::Analytics::File());
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j["kind"] == "event")
      events.push_back(j["name"].get<std::string>() + " " + j["params"].dump());
  }
  return events;
}

// One run of the game on a fresh data folder.
struct HomeGame {
  void Start() {
    ASSERT_TRUE(h.Host().LoadFirstScene(""));
    Presenter().SetAutomatic(false);
    h.Step();
  }

  // The splash's own hand-over (by its time-out: the ads here never start on their own).
  void WaitForHome() {
    ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == "HomeScene"; }, 11.0));
    h.Step();
    ASSERT_TRUE(h.StepUntil([] { return !Loading(); }, 5.0));
    ASSERT_TRUE(h.StepUntil([] { return TrackingManager::GetInstance()->isCanFire(); }, 3.0));
    eventsBefore = Events().size();
  }
  // A rewarded ad ready to show.
  void LoadRewarded() {
    AdsController* ads = AdsController::GetInstance();
    if (!ads->rewardedAd) ads->LoadRewardedAd();
    ASSERT_TRUE(h.StepUntil([&] { return ads->rewardedAd && ads->rewardedAd->CanShowAd(); }, 5.0));
  }
  UICanvasHome* Home() const { return h.Find<UICanvasHome>(kCanvas); }

  // Taps to start and waits until the buff popup has scaled in.
  void TapToStart() {
    // At an even level the rate-us prompt greets the player first: they put it off.
    if (PopupController::GetInstance()->CheckPopupShowing<PopupRateUs>()) {
      h.StepSeconds(kTween + 0.1);
      for (PopupRateUs* rate : engine::FindObjectsOfType<PopupRateUs>())
        ASSERT_TRUE(ui.Click(rate->GetTransform()->Path() + "/Panel/ButtonLater"));
      h.StepSeconds(kTween + 0.1);
    }
    ASSERT_TRUE(ui.Click(kTapToStart));
    ASSERT_TRUE(h.StepUntil([] { return Buff() != nullptr; }, kSlide + 0.5));
    h.StepSeconds(kTween + 0.1);
  }

  // The player's actions reported since the home screen came up (ad events left out).
  std::vector<std::string> NewEvents() const {
    std::vector<std::string> all = Events(), actions;
    for (size_t i = std::min(eventsBefore, all.size()); i < all.size(); ++i)
      if (all[i].rfind("action_", 0) == 0) actions.push_back(all[i]);
    return actions;
  }

  engine::Harness h;
  engine::UiDriver ui{h};
  size_t eventsBefore = 0;
};

}  // namespace home_test

class HomeTest : public ::testing::Test, public home_test::HomeGame {
 public:
  void SetUp() override { Start(); }
};
