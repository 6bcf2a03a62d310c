// The game as a player plays it, from a first launch on an empty data folder: the consent
// question, the splash with its app-open ad, the home screen, a typed name, tap to start,
// No thanks, the first race won, the new-skin offer declined, the free spin of the gold
// wheel, home with the won gold, a skin bought in the shop, the music switched off, the
// second race lost to the bots, the buff bought with a rewarded ad and the race replayed,
// the connection lost under a popup and back, rate-us at the even level, and a newer
// version announced by the remote document; then the store left behind, and a second
// launch on the next day, on the same folder, that starts from it and offers the update.
//
// Only what a player meets moves the game: clicks on UI paths, the joystick, ad screens
// opened and closed as a viewer would, simulated time, the wall clock of each launch, and
// the connection and the remote document, which the test serves itself. Game objects
// are only read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "_InGame/Scripts/Character/SkinPlayerHome.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupSettingHome.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"
#include "_InGame/Scripts/UI/FrameBuffItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "engine/device/Application.h"
#include "engine/harness/JoystickDriver.h"
#include "engine/net/HttpModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/GameWeb.h"
#include "tests/support/NetSteps.h"
#include "tests/support/TrackPilot.h"

using namespace engine;
using namespace home_test;

namespace {

constexpr const char* kLevel = "UICanvasHome/Top/Level/TextLevel";
constexpr const char* kHomeGold = "UICanvasHome/Top/Gold/TextGold";
constexpr const char* kRaceBar = "UICanvasGamePlay/TopBar/";
constexpr const char* kPlayerName = "Frosty";
// The wall clock of the two launches: a morning, and the next morning.
constexpr const char* kFirstDay = "2027-01-01T09:00:00Z";
constexpr const char* kNextDay = "2027-01-02T09:00:00Z";
// Newer than this build: what the operators publish once the player has played a while.
constexpr const char* kNewerVersion = "1.1.0";

GamePlayManager* Race() { return GamePlayManager::GetInstance(); }
bool RaceOver() { return Race()->IsState(GameState::FinishLevel) || Race()->IsState(GameState::LossLevel); }

template <class T>
std::string PanelOf(const std::string& rest) {
  T* p = Shown<T>();
  return p ? p->GetTransform()->Path() + "/Panel/" + rest : "(no popup)";
}
bool NothingShown() {
  for (const Ref<PopupBase>& entry : PopupController::GetInstance()->listPopupShowings)
    if (entry.Get()) return false;
  return !PopupController::GetInstance()->BgPopupObject()->ActiveSelf();
}
SkinAssetData* Skins() { return AssetDataManager::GetInstance()->SkinAssetData(); }
int StoredGold() { return PlayerPrefs::GetInt(KesmarsType::Gold); }

// What the game reaches over the network (the probe's page and the remote document),
// and the options of a run on the player's folder whose wall clock starts at `clock` (UTC).
class Web : public testing_support::GameWeb {
 public:
  HarnessOptions Options(const std::filesystem::path& dir, const std::string& clock) const {
    HarnessOptions o;
    o.dataDir = dir;
    // A long run: frames at a phone's 30 a second, and the draws only counted.
    o.recordDraws = false;
    o.frameSeconds = 1.0 / 30.0;
    o.settings = Settings("2");
    o.settings.insert(o.settings.begin(), {"clock.headlessStart", clock});
    return o;
  }
};

// One run of the game on the player's data folder, and the steps a player takes in it.
struct Launch {
  Launch(const std::filesystem::path& dir, const Web& web, const std::string& clock)
      : h(web.Options(dir, clock)), ui(h) {
    // Every frame waits for the loopback server's answers, so a loaded machine cannot let
    // game time run past a probe or a fetch.
    if (HttpModule* net = HttpModule::Current()) net->SetAwaitAnswersEachFrame(true);
    if (!h.Host().LoadFirstScene("")) throw std::runtime_error("the first scene does not load");
    Presenter().SetAutomatic(false);
  }

  // Waits for the home screen after the splash, opening and closing any app-open ad the
  // splash shows; true when one was shown.
  bool ThroughSplash() {
    bool appOpen = false;
    const double limit = Time::ElapsedDouble() + 12.0;
    while (ActiveScene() != "HomeScene" && Time::ElapsedDouble() < limit) {
      if (const AdScreen* s = Presenter().Screen(); s && s->format == AdFormat::AppOpen) {
        appOpen = true;
        WatchAd();
      }
      h.Step();
    }
    EXPECT_EQ(ActiveScene(), "HomeScene");
    WaitForScene("HomeScene");
    return appOpen;
  }
  void WaitForScene(const std::string& scene) {
    ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == scene && !Loading(); }, 10.0)) << scene;
  }
  // A full-screen ad opened, watched a second (its reward earned) and closed.
  void WatchAd() {
    Presenter().Open();
    h.StepSeconds(1.0);
    Presenter().Earn();
    Presenter().Close();
  }
  // Waits until a rewarded ad is loaded, so that a reward button shows one.
  void RewardedAdReady() {
    ASSERT_TRUE(h.StepUntil(
        [] {
          return AdsController::GetInstance()->rewardedAd && AdsController::GetInstance()->rewardedAd->CanShowAd();
        },
        5.0));
  }
  void Wait(double seconds) { h.StepSeconds(seconds); }
  void Click(const std::string& path) { ASSERT_TRUE(ui.Click(path)) << path; }
  // Steps while the network answers, until `done` or about `seconds` of game time.
  bool StepNetUntil(const std::function<bool()>& done, double seconds) {
    return testing_support::StepNetUntil(h, done, seconds);
  }

  void StartWithoutBuff(const std::string& scene) {
    Click(kTapToStart);
    ASSERT_TRUE(h.StepUntil([] { return Buff() != nullptr; }, kSlide + 0.5));
    // No thanks shows after 3 s on the home screen.
    Wait(3.0 + kTween);
    Click(BuffPath(kNoThanks));
    ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == scene && !Loading() && Race(); }, 10.0));
  }
  // Drives the player's racer with the joystick until the race is over or `seconds`
  // have passed; ads that pause the race are watched through.
  void RaceWithTheJoystick(double seconds) {
    ASSERT_TRUE(h.StepUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
    std::optional<TrackPilot> pilot(std::in_place, h, "UICanvasGamePlay/Joystick");
    const double limit = Time::ElapsedDouble() + seconds;
    while (!RaceOver() && Time::ElapsedDouble() < limit) {
      if (Presenter().Screen()) {
        Presenter().Open();
        Presenter().Close();
      }
      if (Race()->IsState(GameState::Pause)) {
        pilot.reset();
        h.Step();
        continue;
      }
      if (!pilot) pilot.emplace(h, "UICanvasGamePlay/Joystick");
      pilot->Step();
    }
  }
  void RateUsShown() {
    ASSERT_TRUE(h.StepUntil([] { return Shown<PopupRateUs>() != nullptr; }, 1.0));
    Wait(kTween + 0.1);
  }

  Harness h;
  UiDriver ui;
};

class PlayThrough : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("frostlane-playthrough-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // ---- The first launch, step by step.

  void FirstLaunchConsent(Launch& g) {
    // The consent question of a first launch, answered yes; the ads start after it.
    ASSERT_TRUE(g.h.StepUntil([] { return Presenter().Dialog() != nullptr; }, 3.0));
    Presenter().AnswerConsent(true);
    EXPECT_TRUE(g.ThroughSplash());
    EXPECT_TRUE(AdService::IsInitialized());
    EXPECT_EQ(g.ui.TextOf(kLevel), "Level 1");
    EXPECT_EQ(g.ui.TextOf(kHomeGold), "0");
  }

  void NameTyped(Launch& g) {
    ASSERT_TRUE(g.ui.Type(kNameField, kPlayerName));
    g.ui.PressKey(Key::Return);
    g.h.Step();
    EXPECT_EQ(g.ui.TextOf(kNameTag), kPlayerName);
  }

  void RaceWon(Launch& g) {
    g.RaceWithTheJoystick(90.0);
    ASSERT_TRUE(Race()->IsState(GameState::FinishLevel));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
  }

  // Three skins the player does not own, each for a rewarded ad; No thanks after 5 s.
  void NewSkinOfferedAndDeclined(Launch& g) {
    ASSERT_TRUE(g.h.StepUntil([] { return Shown<PopupNewSkin>() != nullptr; }, 3.5));
    g.Wait(kTween + 0.1);
    PopupNewSkin* offer = Shown<PopupNewSkin>();
    std::set<int> offered;
    ASSERT_EQ(Skins()->ListIDSkinPlayer(), (std::vector<int>{0, 1}));
    for (const Ref<FrameNewSkinReward>& frame : offer->listFrameNewSkinReward) {
      ASSERT_TRUE(frame);
      const std::string path = frame->GetTransform()->Path();
      EXPECT_TRUE(g.ui.IsVisible(path));
      for (int owned : Skins()->ListIDSkinPlayer()) EXPECT_NE(frame->idSkin, owned);
      offered.insert(frame->idSkin);
      EXPECT_EQ(frame->imageSkin->GetSprite(), Skins()->GetSkinDataWithID(frame->idSkin)->spriteSkin.Get());
      EXPECT_TRUE(g.ui.IsVisible(path + "/" + frame->buttonUnlock->GetGameObject()->Name()));
    }
    EXPECT_EQ(offered.size(), 3u);
    const std::string noThanks = PanelOf<PopupNewSkin>("ButtonNoThanks");
    EXPECT_FALSE(g.ui.IsVisible(noThanks));
    g.Wait(5.0);
    ASSERT_TRUE(g.ui.IsVisible(noThanks));
    g.Click(noThanks);
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1");
  }

  // The wheel after a won race: its one spin free, no way out but through the spin.
  void FreeSpinAtTheWheel(Launch& g) {
    ASSERT_TRUE(g.h.StepUntil([] { return Shown<PopupSpinWheelGold>() != nullptr; }, 1.0));
    g.Wait(kTween + 0.1);
    PopupSpinWheelGold* wheel = Shown<PopupSpinWheelGold>();
    EXPECT_FALSE(g.ui.IsVisible(PanelOf<PopupSpinWheelGold>("ButtonBackHome")));
    EXPECT_FALSE(g.ui.IsVisible(PanelOf<PopupSpinWheelGold>("ButtonWatchAdsToSpin")));
    EXPECT_EQ(g.ui.TextOf(PanelOf<PopupSpinWheelGold>("Counter/TextCount")), "2/2");
    EXPECT_EQ(g.ui.TextOf(PanelOf<PopupSpinWheelGold>("Gold/TextGold")), "0");
    g.Click(PanelOf<PopupSpinWheelGold>("ButtonSpin"));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin), 0);
    const FortuneWheel* control = wheel->wheelController.Get();
    won_ = control->sectors[size_t(control->TargetSector())].amount;
    // The wheel turns, stops, and the win counts up on the wheel's gold label over 2 s.
    g.Wait(control->spinDuration + 2.0 + 0.2);
    EXPECT_EQ(StoredGold(), won_);
    EXPECT_EQ(g.ui.TextOf(PanelOf<PopupSpinWheelGold>("Gold/TextGold")), std::to_string(won_));
    EXPECT_TRUE(g.ui.IsVisible(PanelOf<PopupSpinWheelGold>("ButtonDoubleGold")));
    ASSERT_TRUE(g.ui.IsVisible(PanelOf<PopupSpinWheelGold>("ButtonNoThanks")));
  }

  // The player doubles the win with a rewarded ad; the wheel then hands over to home.
  void WinDoubled(Launch& g) {
    ASSERT_NO_FATAL_FAILURE(g.RewardedAdReady());
    g.Click(PanelOf<PopupSpinWheelGold>("ButtonDoubleGold"));
    ASSERT_NE(Presenter().Screen(), nullptr);
    EXPECT_EQ(Presenter().Screen()->format, AdFormat::Rewarded);
    g.WatchAd();
    ASSERT_NO_FATAL_FAILURE(g.WaitForScene("HomeScene"));
    EXPECT_EQ(StoredGold(), 2 * won_);
    gold_ = StoredGold();
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin), 0);
  }

  // Home at level 2, with the gold counter showing what the wheel gave. Level 2 is
  // even: the rate-us prompt comes over it, and the player puts it off.
  void HomeWithTheGoldShown(Launch& g) {
    EXPECT_EQ(g.ui.TextOf(kLevel), "Level 2");
    EXPECT_EQ(g.ui.TextOf(kHomeGold), std::to_string(gold_));
    EXPECT_EQ(g.ui.TextOf(kNameTag), kPlayerName);
    ASSERT_NO_FATAL_FAILURE(g.RateUsShown());
    g.Click(PanelOf<PopupRateUs>("ButtonLater"));
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::RateUs), 0);
  }

  // The shop opens on the skins not owned yet; the player buys the cheapest one the
  // gold pays for. The gold drops on the shop and on the home screen, the skin is owned
  // and worn, and the shop closes.
  void ShopBuysASkin(Launch& g) {
    g.Click("UICanvasHome/Bottom/ButtonShop");
    g.Wait(kTween + 0.1);
    PopupShopSkin* shop = Shown<PopupShopSkin>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(g.ui.TextOf(PanelOf<PopupShopSkin>("Gold/TextGold")), std::to_string(gold_));
    const FrameSkin* pick = nullptr;
    for (const Ref<FrameSkin>& cell : shop->listFrameSkin) {
      const std::string buy = cell->GetTransform()->Path() + "/" + cell->buttonBuySkin->GetGameObject()->Name();
      if (!g.ui.IsVisible(buy) || cell->priceSkin > gold_) continue;
      if (!pick || cell->priceSkin < pick->priceSkin) pick = cell.Get();
    }
    ASSERT_NE(pick, nullptr) << "no skin on the first page costs " << gold_ << " gold or less";
    skin_ = pick->idSkin;
    const int price = pick->priceSkin;
    EXPECT_EQ(g.ui.TextOf(pick->textPrice->GetTransform()->Path()), std::to_string(price));
    g.Click(pick->GetTransform()->Path() + "/" + pick->buttonBuySkin->GetGameObject()->Name());
    gold_ -= price;
    EXPECT_EQ(StoredGold(), gold_);
    EXPECT_EQ(g.ui.TextOf(kHomeGold), std::to_string(gold_));
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer), "0_1_" + std::to_string(skin_));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), skin_);
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
    // The racer on the home screen wears it.
    Transform* holder = SkinPlayerHome::GetInstance()->skinCharacter->GetTransform();
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_NE(holder->GetChild(0)->GetGameObject()->Name().find(Skins()->GetObjectSkinCharacterByIDSkin(skin_)->Name()),
              std::string::npos);
  }

  // Settings: music off. The choice is stored and the music goes silent at once.
  void SettingsMusicOff(Launch& g) {
    SoundController* sound = SoundController::GetInstance();
    EXPECT_GT(sound->musicSource->volume, 0.0f);
    EXPECT_TRUE(sound->musicSource->IsPlaying());
    g.Click("UICanvasHome/Bottom/ButtonSetting");
    g.Wait(kTween + 0.1);
    const std::string music = PanelOf<PopupSettingHome>("ButtonMusic");
    EXPECT_TRUE(g.ui.IsVisible(music + "/On"));
    g.Click(music);
    EXPECT_EQ(PlayerPrefs::GetString("MusicVolume"), "false");
    EXPECT_EQ(sound->musicSource->volume, 0.0f);
    EXPECT_TRUE(g.ui.IsVisible(music + "/Off"));
    EXPECT_FALSE(g.ui.IsVisible(music + "/On"));
    g.Click(PanelOf<PopupSettingHome>("ButtonBack"));
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
  }

  // The player rolls circles on the start ground and never builds a lane: the bots reach
  // the finish line first.
  void RaceLost(Launch& g) {
    ASSERT_TRUE(g.h.StepUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
    EXPECT_EQ(SoundController::GetInstance()->musicSource->volume, 0.0f);
    JoystickDriver stick(g.h, "UICanvasGamePlay/Joystick");
    const double start = Time::ElapsedDouble();
    while (!RaceOver() && Time::ElapsedDouble() < start + 120.0) {
      // Once round in about ten seconds.
      const float angle = float(Time::ElapsedDouble() - start) * 0.6f;
      stick.Steer(Vector2(std::sin(angle), std::cos(angle)));
      g.h.Step();
    }
    stick.Release();
    ASSERT_TRUE(Race()->IsState(GameState::LossLevel));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
  }

  // The buff offer after the loss; the second buff bought by watching a rewarded ad,
  // and the race starts again with it.
  void BuffByRewardedAdAndReplay(Launch& g) {
    GamePlayManager* lost = Race();
    ASSERT_TRUE(g.h.StepUntil([] { return Buff() != nullptr; }, 3.5));
    g.Wait(kTween + 0.1);
    ASSERT_NO_FATAL_FAILURE(g.RewardedAdReady());
    buff_ =
        Buff()->GetTransform()->Find("Panel/Offers/Frame1")->GetGameObject()->GetComponent<FrameBuffItem>()->buffType;
    g.Click(BuffPath(Offer(1)));
    ASSERT_NE(Presenter().Screen(), nullptr);
    EXPECT_EQ(Presenter().Screen()->format, AdFormat::Rewarded);
    g.WatchAd();
    ASSERT_TRUE(g.h.StepUntil([&] { return Race() && Race() != lost && !Loading(); }, 10.0));
    EXPECT_EQ(ActiveScene(), "Level_2");
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType), int(buff_));
    // The replayed race starts, with the player at the wheel.
    g.RaceWithTheJoystick(1.0);
    EXPECT_TRUE(Race()->IsState(GameState::Play));
  }

  // Mid-race the player opens the settings, and the connection drops. Within one
  // watchdog period the no-network notice replaces the settings, taken down without
  // acting for the player; when the connection is back the notice goes and the race's
  // buttons answer again.
  void ConnectionLostDuringAPopupAndBack(Launch& g) {
    PopupController* popups = PopupController::GetInstance();
    g.Click(std::string(kRaceBar) + "ButtonSetting");
    g.Wait(kTween + 0.1);
    Ref<PopupSettingHome> settings(Shown<PopupSettingHome>());
    ASSERT_TRUE(settings);
    web_.online = false;
    const double cut = Time::ElapsedDouble();
    ASSERT_TRUE(g.StepNetUntil([] { return Shown<PopupRequireNetwork>() != nullptr; }, 10.0));
    // A 5 s watchdog pass, its probe, then 1 s to show the notice.
    EXPECT_LE(Time::ElapsedDouble() - cut, 5.0 + 1.0 + 0.5);
    EXPECT_FALSE(settings);
    EXPECT_EQ(PlayerPrefs::GetString("MusicVolume"), "false");
    EXPECT_EQ(SoundController::GetInstance()->musicSource->volume, 0.0f);
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(g.ui.IsVisible(PanelOf<PopupRequireNetwork>("PopupRequire")));
    EXPECT_FALSE(popups->IsCheckingNetwork());
    // Still offline a couple of its 1 s probes later: the notice stays.
    ASSERT_FALSE(g.StepNetUntil([] { return Shown<PopupRequireNetwork>() == nullptr; }, 2.0));

    web_.online = true;
    ASSERT_TRUE(g.StepNetUntil([] { return NothingShown(); }, 3.0));
    EXPECT_TRUE(popups->IsCheckingNetwork());
    EXPECT_EQ(ActiveScene(), "Level_2");
    g.Click(std::string(kRaceBar) + "ButtonSetting");
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(g.ui.IsVisible(PanelOf<PopupSettingHome>("ButtonMusic/Off")));
    g.Click(PanelOf<PopupSettingHome>("ButtonBack"));
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
  }

  // Back home from the race, still at level 2: the rate-us prompt again, and this time
  // the player rates; the store page opens and the prompt goes for good.
  void RateUsAtAnEvenLevel(Launch& g) {
    g.Click(std::string(kRaceBar) + "ButtonHome");
    ASSERT_NO_FATAL_FAILURE(g.WaitForScene("HomeScene"));
    EXPECT_EQ(g.ui.TextOf(kLevel), "Level 2");
    ASSERT_NO_FATAL_FAILURE(g.RateUsShown());
    const size_t opened = Application::OpenedUrls().size();
    g.Click(PanelOf<PopupRateUs>("ButtonRateNow"));
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::RateUs), 1);
    ASSERT_EQ(Application::OpenedUrls().size(), opened + 1);
    EXPECT_EQ(Application::OpenedUrls().back(), Settings::GetString("store.url"));
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
  }

  // The operators publish a newer version. This run has made its one version check
  // already (the build was current then), so the offer waits for the next launch.
  void NewerVersionAnnounced(Launch& g) {
    web_.Publish("newVersionApp", kNewerVersion);
    g.StepNetUntil([] { return false; }, 1.0);
    EXPECT_EQ(Shown<PopupUpdateNewVersion>(), nullptr);
  }

  // ---- After the first launch.

  // The store holds exactly what the player earned and chose, and nothing else.
  void StoreHoldsWhatThePlayerEarned() {
    std::map<std::string, std::string> stored;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir_ / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr), SQLITE_OK);
    while (sqlite3_step(rows) == SQLITE_ROW)
      stored[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // The analytics record: dated the first day, with the seconds played counted.
    ASSERT_TRUE(stored.count("properties"));
    record_ = nlohmann::json::parse(stored["properties"], nullptr, false);
    EXPECT_EQ(record_.value("dateFO", "").substr(0, 10), "2027-01-01");
    EXPECT_EQ(record_.value("dayOpen", 0), 1);
    EXPECT_GT(record_.value("timePlay", 0), 60);
    stored.erase("properties");
    const std::map<std::string, std::string> earned = {
        {"InitDataUser", "true"},
        {"CurrentLevelGamePlay", "2"},
        {"Gold", std::to_string(gold_)},
        {"IDSkinCharacterOfPlayer", "0_1_" + std::to_string(skin_)},
        {"IDSkinPlayerInUse", std::to_string(skin_)},
        {"CountNumberWatchAdsToSpin", "0"},
        {"NameUser", kPlayerName},
        // Bought for the replay, which the player left for home: it waits for the next race.
        {"BuffType", std::to_string(int(buff_))},
        {"RateUs", "1"},
        // Only the switch the player touched; sound and vibration read as on.
        {"MusicVolume", "false"},
    };
    EXPECT_EQ(stored, earned);
    // The consent answer is kept beside the store.
    std::ifstream consent(dir_ / "consent.json");
    EXPECT_EQ(nlohmann::json::parse(consent, nullptr, false).value("decision", ""), "accepted");
  }

  // A second launch: no consent question, the same player, level, gold and skin, the
  // music still off; and the newer version is offered at its check.
  void SecondLaunch(Launch& g) {
    g.h.StepSeconds(1.0);
    EXPECT_EQ(Presenter().Dialog(), nullptr);
    g.ThroughSplash();
    EXPECT_EQ(g.ui.TextOf(kLevel), "Level 2");
    EXPECT_EQ(g.ui.TextOf(kHomeGold), std::to_string(gold_));
    EXPECT_EQ(g.ui.TextOf(kNameField), kPlayerName);
    EXPECT_EQ(g.ui.TextOf(kNameTag), kPlayerName);
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), skin_);
    EXPECT_EQ(SoundController::GetInstance()->musicSource->volume, 0.0f);
    // A new day for the analytics record, the play time carried on.
    const auto record = nlohmann::json::parse(PlayerPrefs::GetString("properties"), nullptr, false);
    EXPECT_EQ(record.value("dateFO", "").substr(0, 10), "2027-01-02");
    EXPECT_EQ(record.value("dayOpen", 0), record_.value("dayOpen", 0) + 1);
    EXPECT_GE(record.value("timePlay", 0), record_.value("timePlay", 0));

    ASSERT_TRUE(g.h.StepUntil([] { return Shown<PopupUpdateNewVersion>() != nullptr; }, 3.0));
    EXPECT_EQ(Shown<PopupRateUs>(), nullptr);
    g.Wait(kTween + 0.1);
    ASSERT_TRUE(g.h.StepUntil([] { return TrackingManager::GetInstance()->isCanFire(); }, 3.0));
    const size_t opened = Application::OpenedUrls().size();
    g.Click(PanelOf<PopupUpdateNewVersion>("ButtonUpdate"));
    ASSERT_EQ(Application::OpenedUrls().size(), opened + 1);
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(),
                        std::string("action_update_new_version {\"version\":\"") + kNewerVersion + "\"}"),
              events.end());
    g.Wait(kTween + 0.1);
    EXPECT_TRUE(NothingShown());
    EXPECT_EQ(g.ui.TextOf(kLevel), "Level 2");
  }

  // ---- Fields the steps share: what the player has earned and chosen so far.
  std::filesystem::path dir_;
  Web web_;
  int won_ = 0;   // the free spin's win
  int gold_ = 0;  // the player's gold as they saw it last
  int skin_ = 0;  // the skin bought
  BuffType buff_ = BuffType::None;
  nlohmann::json record_;  // the analytics record the first launch left
};

TEST_F(PlayThrough, FirstLaunchToSecondLaunch) {
  {
    Launch g(dir_, web_, kFirstDay);
    ASSERT_NO_FATAL_FAILURE(FirstLaunchConsent(g));
    ASSERT_NO_FATAL_FAILURE(NameTyped(g));
    ASSERT_NO_FATAL_FAILURE(g.StartWithoutBuff("Level_1"));
    ASSERT_NO_FATAL_FAILURE(RaceWon(g));
    ASSERT_NO_FATAL_FAILURE(NewSkinOfferedAndDeclined(g));
    ASSERT_NO_FATAL_FAILURE(FreeSpinAtTheWheel(g));
    ASSERT_NO_FATAL_FAILURE(WinDoubled(g));
    ASSERT_NO_FATAL_FAILURE(HomeWithTheGoldShown(g));
    ASSERT_NO_FATAL_FAILURE(ShopBuysASkin(g));
    ASSERT_NO_FATAL_FAILURE(SettingsMusicOff(g));
    ASSERT_NO_FATAL_FAILURE(g.StartWithoutBuff("Level_2"));
    ASSERT_NO_FATAL_FAILURE(RaceLost(g));
    ASSERT_NO_FATAL_FAILURE(BuffByRewardedAdAndReplay(g));
    ASSERT_NO_FATAL_FAILURE(ConnectionLostDuringAPopupAndBack(g));
    ASSERT_NO_FATAL_FAILURE(RateUsAtAnEvenLevel(g));
    ASSERT_NO_FATAL_FAILURE(NewerVersionAnnounced(g));
  }
  ASSERT_NO_FATAL_FAILURE(StoreHoldsWhatThePlayerEarned());
  {
    Launch g(dir_, web_, kNextDay);
    ASSERT_NO_FATAL_FAILURE(SecondLaunch(g));
  }
}

}  // namespace
