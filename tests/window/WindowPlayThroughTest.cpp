// The game played through in a real window, as a player with a mouse plays it: a first
// launch on an empty data folder, the consent question, the splash and its app-open ad,
// the home screen, a typed name, tap to start, No thanks, the first race won with the
// mouse held and dragged as the joystick, the new-skin offer declined, the free spin of
// the gold wheel (its win doubled for a rewarded ad), rate-us at the even level put off,
// home with the gold won, a skin bought in the shop (for an ad when the wheel paid too
// little), the music switched off, the second race lost to the bots with the mouse left
// alone, the buff bought with a rewarded ad and the race replayed, home again, the
// connection lost under the shop and back; then a second launch on the same folder, to
// which the remote document announces a newer version. Every click is a mouse event in
// the window's queue at the pixel where its element is drawn; every screen is
// photographed, and the picture (read back from its PNG file) must show that screen: a
// few probes of colours that only it has there.
//
// The connectivity probe and the remote document are served by the test on loopback.
// Under the sanitizers the run takes a few minutes; it runs in both builds all the same,
// for the windowed paths (the ad screens, the window's input, reading pixels back) are
// covered by no other test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupRateUs.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupSettingHome.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"
#include "_InGame/Scripts/UI/FrameNewSkinReward.h"
#include "_InGame/Scripts/UI/FrameSkin.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "tests/support/GameWeb.h"
#include "tests/support/TrackPilot.h"
#include "tests/window/GameWindow.h"

using namespace engine;
using namespace window_test;

namespace {

// The panels slide in 0.4 s; popups and their buttons scale in 0.3 s.
constexpr double kSlide = 0.4;
constexpr double kTween = 0.3;
// A phone's shape at two thirds of the game's own size: what llvmpipe fills per frame
// decides how long the play-through takes.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

std::string ActiveScene() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->Name() : "";
}
bool Loading() { return SceneController::GetInstance() && SceneController::GetInstance()->IsLoading(); }
GamePlayManager* Race() { return GamePlayManager::GetInstance(); }
bool RaceOver() { return Race() && (Race()->IsState(GameState::FinishLevel) || Race()->IsState(GameState::LossLevel)); }

// The shown popup of class T, or null.
template <class T>
T* Shown() {
  PopupController* popups = PopupController::GetInstance();
  if (!popups) return nullptr;
  T* found = nullptr;
  for (const Ref<PopupBase>& entry : popups->listPopupShowings)
    if (PopupBase* p = entry.Get())
      if (T* t = p->GetGameObject()->GetComponent<T>()) found = t;
  return found;
}
template <class T>
std::string PathIn(const std::string& rest) {
  T* p = Shown<T>();
  return p ? p->GetTransform()->Path() + "/" + rest : "(no popup shown)";
}
bool Showing(const std::string& path) {
  GameObject* go = GameWindow::Find(path);
  return go && go->ActiveInHierarchy();
}
std::string TextOf(const std::string& path) {
  GameObject* go = GameWindow::Find(path);
  Text* t = go ? go->GetComponentInChildren<Text>(true) : nullptr;
  return t ? t->PlainText() : std::string();
}

// Colour classes, loose enough for the art to be retouched and strict enough that another
// screen does not pass for this one.
// The popups' panels: white with a cold tint at their rims.
bool Light(const Rgb& c) { return c.r > 195 && c.g > 210 && c.b > 225; }
// Under the popups' dim even snow is no brighter than this.
bool Dimmed(const Rgb& c) { return c.r < 150 && c.g < 150 && c.b < 165; }
bool Blue(const Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 20; }
bool Green(const Rgb& c) { return c.g > c.r + 30 && c.g > c.b + 30; }
bool Red(const Rgb& c) { return c.r > 170 && c.g < 110 && c.b < 110; }
bool Purple(const Rgb& c) { return c.r > c.g + 40 && c.b > c.g + 40; }
bool Orange(const Rgb& c) { return c.r > 190 && c.g > 70 && c.g < 190 && c.b < 90; }

struct Probe {
  const char* what;
  Vector2 at;
  bool (*expect)(const Rgb&);
  const char* looksLike;
};

// Fails, naming the screen and the probe, for every probe the picture does not meet.
void ExpectScreen(const Picture& p, std::initializer_list<Probe> probes) {
  ASSERT_GT(p.width, 0) << p.name << ": no picture";
  for (const Probe& probe : probes) {
    const Rgb c = ColourAt(p, probe.at);
    EXPECT_TRUE(probe.expect(c)) << p.name << ": " << probe.what << " at (" << probe.at.x << ", " << probe.at.y
                                 << ") should be " << probe.looksLike << ", is " << Describe(c);
  }
}
// Lengths of the 540-wide layout in this window's pixels.
float Px(float length) { return length * float(RenderModule::Current()->ScreenWidth()) / 540.0f; }
Vector2 Px(float x, float y) { return Vector2(Px(x), Px(y)); }
Vector2 At(const std::string& path) {
  Vector2 at{-1.0f, -1.0f};
  EXPECT_TRUE(GameWindow::Centre(path, at)) << "nothing drawn at " << path;
  return at;
}

// The point at fractions (0..1 from the bottom-left corner) of the element's rectangle.
Vector2 In(const std::string& path, float fx, float fy) {
  Vector2 low{-1.0f, -1.0f}, high{-1.0f, -1.0f};
  EXPECT_TRUE(GameWindow::ScreenRect(path, low, high)) << "nothing drawn at " << path;
  return Vector2(low.x + (high.x - low.x) * fx, low.y + (high.y - low.y) * fy);
}

// A panel's white just inside its left edge, clear of the header ribbon above and of
// the content.
Probe PanelProbe(const std::string& panel) {
  Vector2 low{-1.0f, -1.0f}, high{-1.0f, -1.0f};
  EXPECT_TRUE(GameWindow::ScreenRect(panel, low, high)) << "no panel at " << panel;
  return {"the panel", Vector2(low.x + Px(30), low.y + (high.y - low.y) * 0.45f), Light, "white"};
}

// What every popup shows: the game dimmed beside it, and its white panel.
template <class T>
void ExpectPopup(const Picture& p) {
  ExpectScreen(p, {{"the dimmed game beside the popup", Vector2(Px(4), float(p.height) * 0.55f), Dimmed, "dimmed"},
                   PanelProbe(PathIn<T>("Panel"))});
}

class WindowPlayThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string tag = std::to_string(::getpid());
    data_ = fs::temp_directory_path() / ("frostlane-window-" + tag);
    fs::remove_all(data_);
    fs::create_directories(data_);
    // The pictures stay after the run, for a person to look at.
    shots_ = fs::path(FROSTLANE_TEST_OUTPUT) / "window-playthrough";
    fs::remove_all(shots_);
    fs::create_directories(shots_);
  }
  void TearDown() override { fs::remove_all(data_); }

  // A full-screen house ad: its close button clicked once it shows (a rewarded ad's
  // after its countdown).
  void CloseAdScreen(GameWindow& w, double seconds) {
    const std::string close = "HouseAds/Screens/Screen/Close";
    ASSERT_TRUE(w.WaitUntil([&] { return Showing(close); }, seconds)) << "the ad screen shows no close button";
    w.Wait(0.1);
    ASSERT_EQ(w.Click(close), "");
  }

  // The collapse button of an expanded banner, or empty.
  static std::string ExpandedBanner() {
    GameObject* banners = GameWindow::Find("HouseAds/Banners");
    if (!banners) return {};
    for (Transform* banner : banners->GetTransform()->Children())
      if (Transform* c = banner->Find("Collapse"); c && c->GetGameObject()->ActiveInHierarchy()) return c->Path();
    return {};
  }

  // The next frame's picture, numbered in the order of the play-through. An expanded
  // banner would hide half the screen: the player collapses it first.
  Picture Shot(GameWindow& w, const std::string& name) {
    if (const std::string collapse = ExpandedBanner(); !collapse.empty()) {
      EXPECT_EQ(w.Click(collapse), "");
      w.Frame();
    }
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", ++shots_taken_);
    return w.Shoot(number + name);
  }

  // A click as a player makes it: an expanded banner over the element is collapsed first.
  std::string Tap(GameWindow& w, const std::string& path) {
    Vector2 at;
    if (const std::string collapse = ExpandedBanner(); !collapse.empty() && GameWindow::Centre(path, at) &&
                                                       GameWindow::TopmostAt(at).rfind("HouseAds/Banners/", 0) == 0) {
      if (std::string failed = w.Click(collapse); !failed.empty()) return failed;
      w.Frame();
    }
    return w.Click(path);
  }

  // The consent question of a first launch, answered yes with the mouse.
  void Consent(GameWindow& w) {
    const std::string accept = "HouseAds/Dialogs/Consent/Panel/Accept";
    ASSERT_TRUE(w.WaitUntil([&] { return GameWindow::Find(accept) != nullptr; }, 5.0)) << "no consent question";
    w.Wait(0.2);
    const Picture p = Shot(w, "consent");
    ExpectScreen(p, {PanelProbe("HouseAds/Dialogs/Consent/Panel"),
                     {"the Accept button", In(accept, 0.5f, 0.15f), Green, "green"},
                     {"the dimmed game beside the panel", Vector2(Px(4), float(p.height) * 0.55f), Dimmed, "dimmed"}});
    ASSERT_EQ(w.Click(accept), "");
  }

  // The splash and the app-open ad it shows, closed; then the home screen.
  void SplashAndAppOpen(GameWindow& w) {
    const std::string screen = "HouseAds/Screens/Screen";
    ASSERT_TRUE(w.WaitUntil([&] { return GameWindow::Find(screen) || ActiveScene() == "HomeScene"; }, 12.0));
    ASSERT_NE(GameWindow::Find(screen), nullptr) << "the splash handed over without an app-open ad";
    EXPECT_NE(ActiveScene(), "HomeScene");
    w.Wait(0.2);
    const Picture p = Shot(w, "app-open-ad");
    ExpectScreen(p, {PanelProbe(screen + "/Panel"),
                     {"the call to action", In(screen + "/Panel/Action", 0.5f, 0.15f), Green, "green"},
                     {"the close button", In(screen + "/Close", 0.5f, 0.22f), Red, "red"}});
    ASSERT_NO_FATAL_FAILURE(CloseAdScreen(w, 1.0));
    ASSERT_TRUE(w.WaitUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 10.0)) << ActiveScene();
    w.Wait(kSlide + 0.2);
    const Picture home = Shot(w, "home");
    ExpectScreen(home, {{"TAP TO START", At("UICanvasHome/Bottom/ButtonTapToStart") + Px(-165, 0), Green, "green"}});
    EXPECT_EQ(TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 1");
  }

  void NameTyped(GameWindow& w) {
    ASSERT_EQ(Tap(w, "UICanvasHome/Top/NamePlate"), "");
    w.Type("Frosty");
    w.PressKey(SDLK_RETURN);
    w.Frame();
    EXPECT_EQ(TextOf("UICanvasHome/Center/NameTag"), "Frosty");
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "Frosty");
    Shot(w, "home-named");
  }

  // Tap to start, the buff offer, No thanks once it shows; the race scene.
  void StartWithoutBuff(GameWindow& w, const std::string& scene) {
    ASSERT_EQ(Tap(w, "UICanvasHome/Bottom/ButtonTapToStart"), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupBuffItem>() != nullptr; }, kSlide + 1.0));
    w.Wait(3.0 + kTween + 0.1);
    const std::string noThanks = PathIn<PopupBuffItem>("Panel/Offers/ButtonNoThanks");
    const Picture p = Shot(w, "buff-offer");
    ExpectPopup<PopupBuffItem>(p);
    ExpectScreen(p, {{"the first boost's GET", In(PathIn<PopupBuffItem>("Panel/Offers/Frame0/ButtonGet"), 0.5f, 0.2f),
                      Green, "green"}});
    ASSERT_EQ(Tap(w, noThanks), "");
    ASSERT_TRUE(w.WaitUntil([&] { return ActiveScene() == scene && !Loading() && Race(); }, 15.0)) << ActiveScene();
  }

  // The race with the mouse as the thumb: pressed on the joystick's area, dragged the
  // way the scripted steering wants, released while an ad pauses the race.
  void RaceWithTheMouse(GameWindow& w, double seconds, const std::string& shot) {
    ASSERT_TRUE(w.WaitUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
    TrackSteering steering;
    Vector2 centre, at;
    bool held = false;
    float radius = 0;
    bool shotTaken = false;
    const double limit = Time::ElapsedDouble() + seconds;
    while (!RaceOver() && Time::ElapsedDouble() < limit) {
      const bool adUp = GameWindow::Find("HouseAds/Screens/Screen") != nullptr;
      const std::string collapse = ExpandedBanner();
      if (adUp || !collapse.empty() || Race()->IsState(GameState::Pause)) {
        if (held) w.Release(at);
        held = false;
        if (adUp) ASSERT_NO_FATAL_FAILURE(CloseAdScreen(w, 10.0));
        // An expanded banner lies over the thumb's area: the player collapses it.
        if (!adUp && !collapse.empty()) ASSERT_EQ(w.Click(collapse), "");
        w.Frame();
        continue;
      }
      if (!held) {
        auto* stick = GameWindow::Find("UICanvasGamePlay/Joystick")->GetComponent<FloatingJoystick>();
        ASSERT_TRUE(GameWindow::Centre("UICanvasGamePlay/Joystick", centre));
        w.Press(centre);
        w.Frame();
        ASSERT_TRUE(stick->IsHeld()) << "the mouse pressed on the joystick's area does not hold it; on top there: "
                                     << GameWindow::TopmostAt(centre);
        radius = stick->ScreenRadius();
        held = true;
      }
      at = centre + vec2::ClampMagnitude(steering.Wish(), 1.0f) * radius;
      w.Drag(at);
      w.Frame();
      if (!shotTaken && Time::ElapsedDouble() > limit - seconds + 4.0) {
        shotTaken = true;
        const Picture p = Shot(w, shot);
        ExpectScreen(p, {{"the race's level label", At("UICanvasGamePlay/TopBar/Level") + Px(-85, 0), Blue, "blue"}});
      }
    }
    if (held) w.Release(at);
    w.Frame();
  }

  void NewSkinDeclined(GameWindow& w) {
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupNewSkin>() != nullptr; }, 5.0));
    w.Wait(5.0 + kTween);
    const Picture p = Shot(w, "new-skin");
    ExpectPopup<PopupNewSkin>(p);
    const FrameNewSkinReward* first = Shown<PopupNewSkin>()->listFrameNewSkinReward.at(0).Get();
    ASSERT_NE(first, nullptr);
    ExpectScreen(
        p, {{"the first skin's FREE", In(first->buttonUnlock->GetTransform()->Path(), 0.5f, 0.2f), Green, "green"}});
    ASSERT_EQ(Tap(w, PathIn<PopupNewSkin>("Panel/ButtonNoThanks")), "");
  }

  void FreeSpin(GameWindow& w) {
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupSpinWheelGold>() != nullptr; }, 3.0));
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "wheel");
    ExpectPopup<PopupSpinWheelGold>(p);
    ExpectScreen(p, {{"the wheel's hub", In(PathIn<PopupSpinWheelGold>("Panel/Hub"), 0.22f, 0.45f), Orange, "orange"}});
    ASSERT_EQ(Tap(w, PathIn<PopupSpinWheelGold>("Panel/ButtonSpin")), "");
    PopupSpinWheelGold* wheel = Shown<PopupSpinWheelGold>();
    const FortuneWheel* control = wheel->wheelController.Get();
    won_ = control->sectors[size_t(control->TargetSector())].amount;
    w.Wait(control->spinDuration + 2.0 + 0.3);
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), won_);
    Shot(w, "wheel-won");
    // The win doubled for a rewarded ad, enough for a skin in the shop; after a race
    // the doubling leads home.
    const std::string twice = PathIn<PopupSpinWheelGold>("Panel/ButtonDoubleGold");
    ASSERT_TRUE(w.WaitUntil([&] { return Showing(twice); }, 3.0));
    w.Wait(kTween + 0.1);
    ASSERT_EQ(Tap(w, twice), "");
    ASSERT_NO_FATAL_FAILURE(WatchRewardedAd(w));
    ASSERT_TRUE(w.WaitUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 10.0)) << ActiveScene();
    won_ *= 2;
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), won_);
  }

  // A rewarded ad's screen: its countdown, then its close button once the reward is earned.
  void WatchRewardedAd(GameWindow& w) {
    ASSERT_TRUE(w.WaitUntil([] { return GameWindow::Find("HouseAds/Screens/Screen/Countdown") != nullptr; }, 3.0))
        << "no rewarded ad screen";
    w.Wait(1.0);
    const Picture p = Shot(w, "rewarded-ad");
    // Until the reward is earned a countdown stands where the close button will be.
    ExpectScreen(p, {PanelProbe("HouseAds/Screens/Screen/Panel"),
                     {"the call to action", In("HouseAds/Screens/Screen/Panel/Action", 0.5f, 0.15f), Green, "green"}});
    EXPECT_FALSE(Showing("HouseAds/Screens/Screen/Close"));
    EXPECT_NE(TextOf("HouseAds/Screens/Screen/Countdown").find("Reward in"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(CloseAdScreen(w, 10.0));
  }

  // Level 2 is even: the rate-us prompt greets the player on the home screen; later.
  void RateUsLater(GameWindow& w) {
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupRateUs>() != nullptr; }, 2.0)) << "no rate-us prompt";
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "rate-us");
    ExpectPopup<PopupRateUs>(p);
    ExpectScreen(p, {{"RATE", At(PathIn<PopupRateUs>("Panel/ButtonRateNow")) + Px(-60, 0), Orange, "orange"}});
    ASSERT_EQ(Tap(w, PathIn<PopupRateUs>("Panel/ButtonLater")), "");
    w.Wait(kTween + 0.2);
  }

  void HomeWithGold(GameWindow& w) {
    w.Wait(kSlide + 0.2);
    const Picture home = Shot(w, "home-gold");
    ExpectScreen(home, {{"TAP TO START", At("UICanvasHome/Bottom/ButtonTapToStart") + Px(-165, 0), Green, "green"}});
    EXPECT_EQ(TextOf("UICanvasHome/Top/Gold/TextGold"), std::to_string(won_));
    EXPECT_EQ(TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 2");
  }

  // The shop: the first skin on sale that the gold pays for, bought. The wheel's win
  // depends on where it stops; when it pays for no skin, a skin for an ad is taken.
  void ShopBuysASkin(GameWindow& w) {
    ASSERT_EQ(Tap(w, "UICanvasHome/Bottom/ButtonShop"), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupShopSkin>() != nullptr; }, 2.0));
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "shop");
    ExpectPopup<PopupShopSkin>(p);
    ExpectScreen(p, {{"the MY BAG tab", In(PathIn<PopupShopSkin>("Panel/TabBag"), 0.5f, 0.15f), Orange, "orange"}});
    std::string buy, forAnAd;
    int price = 0;
    for (const Ref<FrameSkin>& cell : Shown<PopupShopSkin>()->listFrameSkin) {
      FrameSkin* f = cell.Get();
      if (!f) continue;
      if (buy.empty() && f->buttonBuySkin && Showing(f->buttonBuySkin->GetTransform()->Path()) && f->priceSkin > 0 &&
          f->priceSkin <= won_) {
        buy = f->buttonBuySkin->GetTransform()->Path();
        price = f->priceSkin;
        bought_ = f->idSkin;
      }
      if (forAnAd.empty() && f->buttonWatchAds && Showing(f->buttonWatchAds->GetTransform()->Path())) {
        forAnAd = f->buttonWatchAds->GetTransform()->Path();
        if (buy.empty()) bought_ = f->idSkin;
      }
    }
    if (!buy.empty()) {
      ASSERT_EQ(Tap(w, buy), "");
    } else {
      std::printf("the wheel won %d gold, too little for a skin: one is unlocked for an ad\n", won_);
      ASSERT_FALSE(forAnAd.empty()) << "no skin on the first page for " << won_ << " gold or an ad";
      ASSERT_EQ(Tap(w, forAnAd), "");
      ASSERT_NO_FATAL_FAILURE(WatchRewardedAd(w));
    }
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupShopSkin>() == nullptr; }, 2.0)) << "the shop stays open";
    w.Wait(0.3);
    won_ -= price;
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), won_);
    EXPECT_EQ(TextOf("UICanvasHome/Top/Gold/TextGold"), std::to_string(won_));
    // The skin is owned now: its id joins the stored ones.
    const std::string inUse = PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer);
    EXPECT_EQ(inUse.substr(inUse.rfind('_') + 1), std::to_string(bought_)) << inUse;
    const Picture home = Shot(w, "home-new-skin");
    ExpectScreen(home, {{"TAP TO START", At("UICanvasHome/Bottom/ButtonTapToStart") + Px(-165, 0), Green, "green"}});
  }

  void MusicOff(GameWindow& w) {
    ASSERT_EQ(Tap(w, "UICanvasHome/Bottom/ButtonSetting"), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupSettingHome>() != nullptr; }, 2.0));
    w.Wait(kTween + 0.2);
    ASSERT_EQ(Tap(w, PathIn<PopupSettingHome>("Panel/ButtonMusic")), "");
    w.Wait(0.2);
    const Picture p = Shot(w, "settings-music-off");
    ExpectPopup<PopupSettingHome>(p);
    ExpectScreen(p, {{"PRIVACY", In(PathIn<PopupSettingHome>("Panel/ButtonPrivacy"), 0.5f, 0.15f), Purple, "purple"}});
    EXPECT_EQ(PlayerPrefs::GetString("MusicVolume"), "false");
    EXPECT_FALSE(Showing(PathIn<PopupSettingHome>("Panel/ButtonMusic/On")));
    EXPECT_TRUE(Showing(PathIn<PopupSettingHome>("Panel/ButtonMusic/Off")));
    ASSERT_EQ(Tap(w, PathIn<PopupSettingHome>("Panel/ButtonBack")), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupSettingHome>() == nullptr; }, 2.0));
    w.Wait(0.3);
  }

  // The second race, the mouse left alone: a bot crosses the line first.
  void RaceLost(GameWindow& w) {
    ASSERT_NO_FATAL_FAILURE(StartWithoutBuff(w, "Level_2"));
    ASSERT_TRUE(w.WaitUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
    w.Wait(3.0);
    const Picture race = Shot(w, "race-waiting");
    ExpectScreen(race, {{"the race's level label", At("UICanvasGamePlay/TopBar/Level") + Px(-85, 0), Blue, "blue"}});
    ASSERT_TRUE(w.WaitUntil([] { return Race()->IsState(GameState::LossLevel); }, 150.0)) << "no bot won";
    lost_ = Race();
  }

  // After the loss the buff offer again; the second buff bought by a rewarded ad, and the
  // race played again with it.
  void BuffBoughtAndReplayed(GameWindow& w) {
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupBuffItem>() != nullptr; }, 5.0));
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "buff-after-loss");
    ExpectPopup<PopupBuffItem>(p);
    ExpectScreen(p, {{"the first boost's GET", In(PathIn<PopupBuffItem>("Panel/Offers/Frame0/ButtonGet"), 0.5f, 0.2f),
                      Green, "green"}});
    ASSERT_TRUE(w.WaitUntil(
        [] {
          return AdsController::GetInstance()->rewardedAd && AdsController::GetInstance()->rewardedAd->CanShowAd();
        },
        5.0));
    ASSERT_EQ(Tap(w, PathIn<PopupBuffItem>("Panel/Offers/Frame1/ButtonGet")), "");
    ASSERT_NO_FATAL_FAILURE(WatchRewardedAd(w));
    ASSERT_TRUE(w.WaitUntil([&] { return Race() && Race() != lost_ && !Loading(); }, 15.0)) << "no race again";
    EXPECT_EQ(ActiveScene(), "Level_2");
    ASSERT_NO_FATAL_FAILURE(RaceWithTheMouse(w, 8.0, "race-replayed"));
    EXPECT_EQ(ActiveScene(), "Level_2");
    ASSERT_EQ(Tap(w, "UICanvasGamePlay/TopBar/ButtonHome"), "");
    ASSERT_TRUE(w.WaitUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 10.0)) << ActiveScene();
  }

  // The connection lost with the shop open: the shop goes, the no-network popup comes;
  // the connection back, it goes and the home screen answers again.
  void ConnectionLostAndBack(GameWindow& w) {
    // Still level 2: the prompt comes again.
    ASSERT_NO_FATAL_FAILURE(RateUsLater(w));
    ASSERT_EQ(Tap(w, "UICanvasHome/Bottom/ButtonShop"), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupShopSkin>() != nullptr; }, 2.0));
    w.Wait(kTween + 0.2);
    web_.online = false;
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupRequireNetwork>() != nullptr; }, 15.0)) << "no no-network popup";
    EXPECT_EQ(Shown<PopupShopSkin>(), nullptr);
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "no-network");
    ExpectPopup<PopupRequireNetwork>(p);
    // No buttons: white where the other popups have theirs.
    ExpectScreen(p,
                 {{"the panel's empty foot", In(PathIn<PopupRequireNetwork>("Panel"), 0.5f, 0.12f), Light, "white"}});
    web_.online = true;
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupRequireNetwork>() == nullptr; }, 10.0)) << "the popup stays";
    w.Wait(kTween + 0.2);
    const Picture back = Shot(w, "online-again");
    ExpectScreen(back, {{"TAP TO START", At("UICanvasHome/Bottom/ButtonTapToStart") + Px(-165, 0), Green, "green"}});
    ASSERT_EQ(Tap(w, "UICanvasHome/Bottom/ButtonSetting"), "") << "the home screen does not answer";
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupSettingHome>() != nullptr; }, 2.0));
  }

  // The next launch on the same folder: no consent question, and over the splash the
  // update popup for the version the remote document now announces; then the home
  // screen with the stored player.
  void NextLaunchOffersTheUpdate() {
    web_.Publish("newVersionApp", "999.0.0");
    GameWindow w(data_, web_.Settings("5"), shots_, kWidth, kHeight);
    ASSERT_EQ(w.Open(), "");
    ASSERT_TRUE(w.WaitUntil([] { return Shown<PopupUpdateNewVersion>() != nullptr; }, 10.0)) << "no update popup";
    EXPECT_EQ(GameWindow::Find("HouseAds/Dialogs/Consent"), nullptr);
    w.Wait(kTween + 0.2);
    const Picture p = Shot(w, "update");
    ExpectPopup<PopupUpdateNewVersion>(p);
    ExpectScreen(p, {{"UPDATE", At(PathIn<PopupUpdateNewVersion>("Panel/ButtonUpdate")) + Px(-90, 0), Green, "green"}});
    ASSERT_TRUE(w.WaitUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 15.0)) << ActiveScene();
    EXPECT_EQ(TextOf("UICanvasHome/Center/NameTag"), "Frosty");
    EXPECT_EQ(TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 2");
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::Gold), won_);
    EXPECT_EQ(PlayerPrefs::GetString("MusicVolume"), "false");
    w.Wait(1.0);
    std::printf("at home: update popup %s, rate-us %s\n", Shown<PopupUpdateNewVersion>() ? "shown" : "gone",
                Shown<PopupRateUs>() ? "shown" : "not shown");
  }

  fs::path data_, shots_;
  testing_support::GameWeb web_;
  int won_ = 0;
  int bought_ = -1;
  GamePlayManager* lost_ = nullptr;
  int shots_taken_ = 0;
};

TEST_F(WindowPlayThrough, FirstLaunchWithTheMouse) {
  GameWindow w(data_, web_.Settings("5"), shots_, kWidth, kHeight);
  ASSERT_EQ(w.Open(), "");
  // What each step took, for a person reading the output (nothing is timed).
  auto step = [&](const char* name, auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    const uint64_t frames = w.Frames();
    run();
    std::printf("step %-22s %5llu frames, %5.1f s\n", name, static_cast<unsigned long long>(w.Frames() - frames),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return !::testing::Test::HasFatalFailure();
  };
  ASSERT_TRUE(step("consent", [&] { Consent(w); }));
  ASSERT_TRUE(step("splash, app-open ad", [&] { SplashAndAppOpen(w); }));
  ASSERT_TRUE(step("name", [&] { NameTyped(w); }));
  ASSERT_TRUE(step("tap to start", [&] { StartWithoutBuff(w, "Level_1"); }));
  ASSERT_TRUE(step("race won", [&] { RaceWithTheMouse(w, 120.0, "race-won"); }));
  ASSERT_TRUE(Race()->IsState(GameState::FinishLevel)) << "the race was not won";
  // Every shader of the screens and the track so far was built by the real GL driver.
  EXPECT_EQ(Log::Count("does not compile", LogLevel::Error), 0u);
  ASSERT_TRUE(step("new skin declined", [&] { NewSkinDeclined(w); }));
  ASSERT_TRUE(step("free spin", [&] { FreeSpin(w); }));
  ASSERT_TRUE(step("rate-us", [&] { RateUsLater(w); }));
  ASSERT_TRUE(step("home with gold", [&] { HomeWithGold(w); }));
  ASSERT_TRUE(step("shop", [&] { ShopBuysASkin(w); }));
  ASSERT_TRUE(step("music off", [&] { MusicOff(w); }));
  ASSERT_TRUE(step("race lost", [&] { RaceLost(w); }));
  ASSERT_TRUE(step("buff, race replayed", [&] { BuffBoughtAndReplayed(w); }));
  ASSERT_TRUE(step("connection lost, back", [&] { ConnectionLostAndBack(w); }));
  w.Close();
  ASSERT_NO_FATAL_FAILURE(NextLaunchOffersTheUpdate());
}

}  // namespace
