// The settings, rate-us and update popups from the first scene, clicked through their
// templates: the three switches against the store and the sound sources, vibration
// off skipping the request, the privacy button by consent, and the store page opened
// only as an http(s) address.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "_InGame/Scripts/Consent/AdsConsentController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Popup/PopupRateUs.h"
#include "_InGame/Scripts/Popup/PopupSettingHome.h"
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Analytics.h"

using namespace engine;

namespace {

constexpr double kTween = 0.3;
const char* const kStore = "https://example.com/placeholder-store-page/frostlane";

class Prompts : public ::testing::Test {
 protected:
  // A fresh run; `stored` is written before its first scene starts.
  void Launch(const std::function<void()>& stored = {}) {
    h.reset();
    h = std::make_unique<Harness>();
    ui = std::make_unique<UiDriver>(*h);
    PlayerPrefs::SetString(KesmarsType::InitDataUser, "true");  // no first-run wipe
    // An odd level: the home screen, once loaded, puts up no rate-us prompt of its own.
    PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
    if (stored) stored();
    ASSERT_TRUE(h->LoadScene("SplashScene"));
    // The popups open over the home screen the splash hands over to. That screen's
    // canvas is an overlay and takes the clicks above every popup, so it is put away.
    ASSERT_TRUE(h->StepUntil([] { return SceneManager::GetActiveScene()->Name() == "HomeScene"; }, 10.0));
    h->Step();
    if (GameObject* home = h->Find("UICanvasHome")) home->SetActive(false);
    popups = PopupController::GetInstance();
    sound = SoundController::GetInstance();
    ASSERT_TRUE(popups && sound);
  }
  template <class T>
  std::string Panel(T* popup) const {
    return popup->GetTransform()->Path() + "/Panel/";
  }
  bool Shown(const std::string& path) const { return h->Find(path)->ActiveSelf(); }
  size_t Opened() const { return Application::OpenedUrls().size(); }
  void Wait(double seconds) { h->StepSeconds(seconds); }

  std::unique_ptr<Harness> h;
  std::unique_ptr<UiDriver> ui;
  PopupController* popups = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(Prompts, SettingsShowTheStoredSwitchesAndToggleThem) {
  struct Case {
    const char* label;
    std::optional<std::string> stored;  // the three keys, or none stored
    bool on;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, true}, {"\"true\" stored", "true", true}, {"\"false\" stored", "false", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Launch([&] {
      if (c.stored)
        for (const char* key : {"SoundVolume", "MusicVolume", "Vibration"}) PlayerPrefs::SetString(key, *c.stored);
    });
    PopupSettingHome* s = popups->ShowPopup<PopupSettingHome>(true);
    ASSERT_NE(s, nullptr);
    Wait(kTween + 0.1);
    const std::string p = Panel(s);
    for (const char* sw : {"ButtonSound", "ButtonMusic", "ButtonVib"}) {
      EXPECT_EQ(Shown(p + sw + "/On"), c.on) << sw;
      EXPECT_EQ(Shown(p + sw + "/Off"), !c.on) << sw;
    }

    // Each toggle twice: stored, shown and applied at once, and back.
    for (bool first : {true, false}) {
      const bool now = first ? !c.on : c.on;
      // The sound sources decide the direction; the start step set them from the store.
      ASSERT_TRUE(ui->Click(p + "ButtonSound"));
      ASSERT_TRUE(ui->Click(p + "ButtonMusic"));
      ASSERT_TRUE(ui->Click(p + "ButtonVib"));
      h->Step();
      EXPECT_EQ(PlayerPrefs::GetString("SoundVolume"), now ? "true" : "false");
      EXPECT_EQ(PlayerPrefs::GetString("MusicVolume"), now ? "true" : "false");
      EXPECT_EQ(PlayerPrefs::GetString("Vibration"), now ? "true" : "false");
      EXPECT_EQ(sound->musicSource->volume, now ? 0.2f : 0.0f);
      EXPECT_EQ(sound->sfxSource->volume > 0.1f, now);
      // Turned on, the click effect confirms it.
      if (now) EXPECT_TRUE(sound->sfxSource->IsPlaying());
      for (const char* sw : {"ButtonSound", "ButtonMusic", "ButtonVib"}) {
        EXPECT_EQ(Shown(p + sw + "/On"), now) << sw;
        EXPECT_EQ(Shown(p + sw + "/Off"), !now) << sw;
      }
      // The vibration switch takes effect.
      const int vibrations = Device::VibrationCount();
      sound->StartVibration();
      EXPECT_EQ(Device::VibrationCount(), vibrations + (now ? 1 : 0));
      Wait(0.6);
    }
    popups->CloseAllPopupShowing();
    Wait(kTween + 0.1);
  }
}

TEST_F(Prompts, PrivacyByConsentFeedbackAndBackClose) {
  Launch();
  AdsConsentController* consent = GameManager::GetInstance()->adsConsentController.Get();
  ASSERT_NE(consent, nullptr);
  for (bool required : {false, true}) {
    SCOPED_TRACE(required ? "consent applies" : "consent does not apply");
    consent->isRequireConsent = required;
    PopupSettingHome* s = popups->ShowPopup<PopupSettingHome>(true);
    Ref<PopupSettingHome> ref(s);
    Wait(kTween + 0.1);
    EXPECT_EQ(ui->IsVisible(Panel(s) + "ButtonPrivacy"), required);
    if (required) {
      ASSERT_TRUE(ui->Click(Panel(s) + "ButtonPrivacy"));
      EXPECT_FALSE(Log::Contains("the privacy options cannot be shown", LogLevel::Error));
    }
    const size_t opened = Opened();
    ASSERT_TRUE(ui->Click(Panel(s) + "ButtonFeedback"));
    ASSERT_EQ(Opened(), opened + 1);
    EXPECT_EQ(Application::OpenedUrls().back(), kStore);
    ASSERT_TRUE(ui->Click(Panel(s) + "ButtonBack"));
    Wait(kTween + 0.1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(popups->BgPopupObject()->ActiveSelf());
  }
}

TEST_F(Prompts, StorePageOpensOnlyAsAWebAddress) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://store.example/app", true},
                        {"http://store.example/app", true},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"", false}};
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Settings::SetOverrides({{"store.url", c.url}});
    PlayerPrefs::SetInt("RateUs", 0);
    PopupRateUs* r = popups->ShowPopup<PopupRateUs>(true);
    Wait(kTween + 0.1);
    const size_t opened = Opened();
    ASSERT_TRUE(ui->Click(Panel(r) + "ButtonRateNow"));
    EXPECT_EQ(Opened(), opened + (c.opens ? 1 : 0));
    if (c.opens) EXPECT_EQ(Application::OpenedUrls().back(), c.url);
    // Rated either way: the prompt does not come back.
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), 1);
    Wait(kTween + 0.1);
  }
}

TEST_F(Prompts, RateNowOrLaterAndUpdate) {
  Launch();
  struct Case {
    const char* button;
    int rateUs;
    size_t opens;
  };
  for (const Case& c : {Case{"ButtonLater", 0, 0}, Case{"ButtonRateNow", 1, 1}}) {
    SCOPED_TRACE(c.button);
    PlayerPrefs::SetInt("RateUs", 0);
    PopupRateUs* r = popups->ShowPopup<PopupRateUs>(true);
    Ref<PopupRateUs> ref(r);
    Wait(kTween + 0.1);
    const size_t opened = Opened();
    ASSERT_TRUE(ui->Click(Panel(r) + c.button));
    EXPECT_EQ(PlayerPrefs::GetInt("RateUs"), c.rateUs);
    EXPECT_EQ(Opened(), opened + c.opens);
    // A second click on the closing prompt does nothing.
    ui->Click(Panel(r) + "ButtonRateNow");
    EXPECT_EQ(Opened(), opened + c.opens);
    Wait(kTween + 0.1);
    EXPECT_FALSE(ref);
  }

  GameManager::GetInstance()->newVersionApp = "1.2.0";
  PopupUpdateNewVersion* u = popups->ShowPopup<PopupUpdateNewVersion>(true);
  Ref<PopupUpdateNewVersion> ref(u);
  Wait(kTween + 0.1);
  const size_t opened = Opened();
  ASSERT_TRUE(ui->Click(Panel(u) + "ButtonUpdate"));
  nlohmann::json last;
  std::ifstream in(Analytics::File());
  for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
  EXPECT_EQ(last["name"], "action_update_new_version");
  EXPECT_EQ(last["params"].dump(), R"({"version":"1.2.0"})");
  EXPECT_EQ(Opened(), opened + 1);
  Wait(kTween + 0.1);
  EXPECT_FALSE(ref);
}

}  // namespace
