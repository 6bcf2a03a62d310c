// The whole loop from a first launch: splash, home, a typed name, tap to start, No
// thanks, the first race won by the scripted pilot, home again at level 2 (through the
// in-race home button: the new-skin and wheel steps after a win are not there yet), then
// the second race lost to a bot, the buff offer, Try again, and the same race again.
#include <optional>
#include <string>

#include "_InGame/Scripts/Character/PlayerMovement.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/TrackPilot.h"

using namespace engine;
using namespace home_test;

namespace {

GamePlayManager* Race() { return GamePlayManager::GetInstance(); }

// From the home screen: tap to start, wait for No thanks, decline, and wait until the
// race has started in `scene`.
void StartWithoutBuff(HomeGame& g, const std::string& scene) {
  g.TapToStart();
  g.h.StepSeconds(3.0 + kTween);
  ASSERT_TRUE(g.ui.Click(BuffPath(kNoThanks)));
  ASSERT_TRUE(g.h.StepUntil([&] { return ActiveScene() == scene && !Loading() && Race(); }, 10.0));
}

TEST_F(HomeTest, FirstLaunchRacesWinsGoesHomeLosesAndTriesAgain) {
  // Ads open and close by themselves, as a viewer would let them.
  Presenter().SetAutomatic(true);
  WaitForHome();
  EXPECT_EQ(ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 1");
  ASSERT_TRUE(ui.Type(kNameField, "Frosty"));
  ui.PressKey(Key::Return);
  h.Step();
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "Frosty");
  EXPECT_EQ(ui.TextOf(kNameTag), "Frosty");

  StartWithoutBuff(*this, "Level_1");
  Character* player = TrackPilot(h, "UICanvasGamePlay/Joystick").Player();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(static_cast<PlayerMovement*>(player)->textNameCharacter->text, "Frosty");
  ASSERT_TRUE(h.StepUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
  {
    // The ground interstitial pauses the race and hides the joystick, which drops the
    // finger: a new pilot puts it down again when the race goes on.
    std::optional<TrackPilot> pilot(std::in_place, h, "UICanvasGamePlay/Joystick");
    const double limit = Time::ElapsedDouble() + 90.0;
    while (!Race()->IsState(GameState::FinishLevel) && !Race()->IsState(GameState::LossLevel) &&
           Time::ElapsedDouble() < limit) {
      if (Race()->IsState(GameState::Pause)) {
        pilot.reset();
        h.Step();
        continue;
      }
      if (!pilot) pilot.emplace(h, "UICanvasGamePlay/Joystick");
      pilot->Step();
    }
  }
  ASSERT_TRUE(Race()->IsState(GameState::FinishLevel));
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);

  h.StepSeconds(1.0);
  ASSERT_TRUE(ui.Click("UICanvasGamePlay/TopBar/ButtonHome"));
  ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 10.0));
  EXPECT_EQ(ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 2");
  EXPECT_EQ(ui.TextOf(kNameField), "Frosty");

  StartWithoutBuff(*this, "Level_2");
  GamePlayManager* lost = Race();
  ASSERT_TRUE(h.StepUntil([] { return Race()->IsState(GameState::Play); }, 30.0));
  // A bot reaches the finish line first.
  GameObject* line = GameObject::FindWithTag("FinishLine");
  Character* bot = h.Find<Character>("BlueBot");
  ASSERT_TRUE(line && bot);
  bot->TF()->SetPosition(line->GetTransform()->Position());
  ASSERT_TRUE(h.StepUntil([] { return Race()->IsState(GameState::LossLevel); }, 2.0));
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 2);

  ASSERT_TRUE(h.StepUntil([] { return Buff() != nullptr; }, 3.5));
  h.StepSeconds(kTween + 0.1);
  EXPECT_TRUE(ui.IsVisible(BuffPath("Panel/Header/TextTryAgain")));
  h.StepSeconds(5.0);
  ASSERT_TRUE(ui.Click(BuffPath(kNoThanks)));
  h.StepSeconds(2 * kTween + 0.1);
  ASSERT_TRUE(ui.Click(BuffPath(kTryAgain)));
  ASSERT_TRUE(h.StepUntil([&] { return Race() && Race() != lost && !Loading(); }, 10.0));
  EXPECT_EQ(ActiveScene(), "Level_2");
  EXPECT_TRUE(Race()->IsState(GameState::WaitForReviewMap));
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType), 0);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{
                             "action_click_start_no_item {}",
                             R"(action_complete_level {"Level Completed":"1"})",
                             "action_back_home_when_play_game {}",
                             "action_click_start_no_item {}",
                             R"(action_loss_level {"Level Loss":"2"})",
                             "action_click_retry_no_item {}",
                         }));
}

}  // namespace
