// The game as a player plays it, from a first launch on an empty data folder: the consent
// question, the splash with its app-open ad, the home screen, a typed name, tap to start,
// No thanks, the first race won, home at level 2, the second race lost to a bot, the buff
// bought with a rewarded ad and the race replayed with it, rate-us at the even level;
// then a second launch on the same folder that starts from what the first one stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AdService.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/TrackPilot.h"

using namespace engine;
using namespace home_test;

namespace {

GamePlayManager* Race() { return GamePlayManager::GetInstance(); }
bool RaceOver() { return Race()->IsState(GameState::FinishLevel) || Race()->IsState(GameState::LossLevel); }

struct Launch {
  explicit Launch(const std::filesystem::path& dir) : h(HarnessOptions{.dataDir = dir}), ui(h) {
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
        Presenter().Open();
        h.StepSeconds(1.0);
        Presenter().Close();
      }
      h.Step();
    }
    EXPECT_EQ(ActiveScene(), "HomeScene");
    EXPECT_TRUE(h.StepUntil([] { return !Loading(); }, 5.0));
    return appOpen;
  }
  void StartWithoutBuff(const std::string& scene) {
    ASSERT_TRUE(ui.Click(kTapToStart));
    ASSERT_TRUE(h.StepUntil([] { return Buff() != nullptr; }, kSlide + 0.5));
    h.StepSeconds(3.0 + kTween);
    ASSERT_TRUE(ui.Click(BuffPath(kNoThanks)));
    ASSERT_TRUE(h.StepUntil([&] { return ActiveScene() == scene && !Loading() && Race(); }, 10.0));
  }
  // Drives the player's racer with the joystick until the race is over; ads that pause
  // the race open and close as a viewer lets them.
  void RaceToTheEnd(double seconds) {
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
  std::filesystem::path dir_;
};

TEST_F(PlayThrough, FirstLaunchToSecondLaunch) {
  {
    Launch g(dir_);
    // The consent question of a first launch, answered yes; the ads start after it.
    ASSERT_TRUE(g.h.StepUntil([] { return Presenter().Dialog() != nullptr; }, 3.0));
    Presenter().AnswerConsent(true);
    EXPECT_TRUE(g.ThroughSplash());
    EXPECT_TRUE(AdService::IsInitialized());

    EXPECT_EQ(g.ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 1");
    ASSERT_TRUE(g.ui.Type(kNameField, "Frosty"));
    g.ui.PressKey(Key::Return);
    g.h.Step();
    EXPECT_EQ(g.ui.TextOf(kNameTag), "Frosty");

    g.StartWithoutBuff("Level_1");
    g.RaceToTheEnd(90.0);
    ASSERT_TRUE(Race()->IsState(GameState::FinishLevel));
    g.h.StepSeconds(1.0);
    ASSERT_TRUE(g.ui.Click("UICanvasGamePlay/TopBar/ButtonHome"));
    ASSERT_TRUE(g.h.StepUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 10.0));
    EXPECT_EQ(g.ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 2");
    // Level 2 is even: the rate-us popup comes over the home screen, answered "later".
    g.h.StepSeconds(1.0);
    std::string rateUs;
    for (const auto& entry : PopupController::GetInstance()->listPopupShowings)
      if (PopupBase* p = entry.Get()) rateUs = p->GetTransform()->Path();
    ASSERT_EQ(rateUs.rfind("PopupRateUs", std::string::npos) != std::string::npos, true) << rateUs;
    ASSERT_TRUE(g.ui.Click(rateUs + "/Panel/ButtonLater"));
    g.h.StepSeconds(1.0);

    // Level 2 lost: a bot reaches the finish line first.
    g.StartWithoutBuff("Level_2");
    ASSERT_TRUE(g.h.StepUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
    GamePlayManager* lost = Race();
    GameObject* line = GameObject::FindWithTag("FinishLine");
    Character* bot = g.h.Find<Character>("BlueBot");
    ASSERT_TRUE(line && bot);
    bot->TF()->SetPosition(line->GetTransform()->Position());
    ASSERT_TRUE(g.h.StepUntil([] { return Race()->IsState(GameState::LossLevel); }, 2.0));

    // The buff offer after the loss; the second buff bought by watching a rewarded ad.
    ASSERT_TRUE(g.h.StepUntil([] { return Buff() != nullptr; }, 3.5));
    g.h.StepSeconds(kTween + 0.1);
    ASSERT_TRUE(g.h.StepUntil(
        [] {
          return AdsController::GetInstance()->rewardedAd && AdsController::GetInstance()->rewardedAd->CanShowAd();
        },
        5.0));
    ASSERT_TRUE(g.ui.Click(BuffPath(Offer(1))));
    ASSERT_NE(Presenter().Screen(), nullptr);
    EXPECT_EQ(Presenter().Screen()->format, AdFormat::Rewarded);
    Presenter().Open();
    g.h.StepSeconds(1.0);
    Presenter().Earn();
    Presenter().Close();
    ASSERT_TRUE(g.h.StepUntil([&] { return Race() && Race() != lost && !Loading(); }, 10.0));
    EXPECT_EQ(ActiveScene(), "Level_2");
    // The replayed race starts and runs with the player at the wheel.
    g.RaceToTheEnd(10.0);
    EXPECT_EQ(ActiveScene(), "Level_2");

    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "Frosty");
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
  }
  {
    // A second launch on the same folder: no consent question, the same player and level.
    Launch g(dir_);
    g.h.StepSeconds(1.0);
    EXPECT_EQ(Presenter().Dialog(), nullptr);
    g.ThroughSplash();
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "Frosty");
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);
    EXPECT_EQ(g.ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 2");
    EXPECT_EQ(g.ui.TextOf(kNameField), "Frosty");
    EXPECT_EQ(g.ui.TextOf(kNameTag), "Frosty");
  }
}

}  // namespace
