// The home screen on the game's own scenes: what it shows at start and what it leaves
// in the store, the typed name and its limits, tap to start through the buff offer to
// the race of the stored level, and levels past the end of the level table.
#include <string>

#include "_InGame/Scripts/Character/PlayerMovement.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/SnowTrail/EffectSnowGroundHome.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;
using namespace home_test;

namespace {

std::string Playing(const AudioSource* source) {
  return source && source->IsPlaying() && source->clip ? source->clip->Name() : "";
}

TEST_F(HomeTest, StartShowsTheStoredNameLevelAndGoldWithoutStoringTheNameAgain) {
  // A name kept by an older build, too long and with a control character in it.
  const std::string stored = "Fro\x01st the Snow Queen of Everything";
  PlayerPrefs::SetString(KesmarsType::NameUser, stored);
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 4);
  PlayerPrefs::SetInt(KesmarsType::Gold, 250);
  WaitForHome();
  EXPECT_EQ(ui.TextOf(kNameField), "Frost the Snow Queen");
  EXPECT_EQ(ui.TextOf(kNameTag), "Frost the Snow Queen");
  // Restoring the field raised no store write: the stored text is untouched.
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), stored);
  EXPECT_EQ(ui.TextOf("UICanvasHome/Top/Level/TextLevel"), "Level 4");
  EXPECT_EQ(ui.TextOf("UICanvasHome/Top/Gold/TextGold"), "250");
  EXPECT_TRUE(h.Find("UICanvasHome/Top/Gold/TextGold")->CompareTag("TextGold"));
  EXPECT_EQ(Playing(SoundController::GetInstance()->musicSource.Get()), "BgMusic_16");
  // Labels are read once: a later change of the store does not reach them.
  PlayerPrefs::SetInt(KesmarsType::Gold, 900);
  h.StepSeconds(1.0);
  EXPECT_EQ(ui.TextOf("UICanvasHome/Top/Gold/TextGold"), "250");
}

TEST_F(HomeTest, TheRacersFeetStampTheHomeSnow) {
  WaitForHome();
  h.StepSeconds(1.0);
  EffectSnowGroundHome* snow = h.Find<EffectSnowGroundHome>("HomeSnow");
  ASSERT_NE(snow, nullptr);
  ASSERT_EQ(snow->snowGroundAdvance.size(), 2u);
  for (const FootInfo& foot : snow->snowGroundAdvance) {
    ASSERT_TRUE(foot.targetObject);
    EXPECT_EQ(foot.targetObject->GetTransform()->Parent()->GetGameObject()->Name(), "SkinPlayerHome");
    EXPECT_FALSE(foot.posList.empty());
  }
}

TEST_F(HomeTest, AnEmptyStoredNameLeavesTheFieldToItsPlaceholder) {
  WaitForHome();
  EXPECT_EQ(Home()->inputFieldNameUser->GetText(), "");
  EXPECT_EQ(ui.TextOf(kNameTag), "");
  EXPECT_TRUE(ui.IsVisible(std::string(kNameField) + "/Placeholder"));
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "");
}

TEST_F(HomeTest, TypedNamesAreCutCleanedAndShownAsPlainText) {
  struct Case {
    const char* label;
    std::string typed;  // typed into the field, or set from code when `fromCode`
    bool fromCode;
    std::string expected;  // stored and shown
  };
  const std::string tenMegabytes(10u << 20, 'a');
  const Case cases[] = {
      {"short", "Mia", false, "Mia"},
      {"ten megabytes", tenMegabytes, false, std::string(20, 'a')},
      {"ten megabytes set from code", tenMegabytes, true, std::string(20, 'a')},
      {"twenty-one letters", "abcdefghijklmnopqrstu", false, "abcdefghijklmnopqrst"},
      {"wide characters count as one", "ééééééééééééééééééééééé", false, "éééééééééééééééééééé"},
      {"control characters typed",
       "Bo\tb\x1b\x7f"
       "by\n",
       false, "Bobby"},
      {"control characters set from code",
       "Bo\tb\x1b\x7f"
       "by\n",
       true, "Bobby"},
      {"a colour tag", "<color=red>x</color>", false, "<color=red>x</color>"},
      {"a colour tag cut open", "<b><color=red>x</color></b>", false, "<b><color=red>x</col"},
  };
  WaitForHome();
  UICanvasHome* home = Home();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    home->inputFieldNameUser->SetText("");
    PlayerPrefs::SetString(KesmarsType::NameUser, "before");
    if (c.fromCode)
      home->inputFieldNameUser->SetText(c.typed);
    else
      ASSERT_TRUE(ui.Type(kNameField, c.typed));
    ui.PressKey(Key::Return);
    h.Step();
    EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), c.expected);
    EXPECT_EQ(home->inputFieldNameUser->GetText(), c.expected);
    // Plain text: a tag in a name is drawn as typed and colours nothing.
    EXPECT_EQ(home->textNameUserUI->text, c.expected);
    EXPECT_FALSE(home->textNameUserUI->richText);
    EXPECT_FALSE(home->textNameUserInputField->richText);
  }
}

TEST_F(HomeTest, ErasingTheWholeNameKeepsTheStoredOne) {
  PlayerPrefs::SetString(KesmarsType::NameUser, "Frost");
  WaitForHome();
  ASSERT_TRUE(ui.Click(kNameField));
  for (int i = 0; i < 5; ++i) ui.PressKey(Key::Backspace);
  h.Step();
  EXPECT_EQ(Home()->inputFieldNameUser->GetText(), "");
  // Every shorter text was stored on the way; the empty one was not.
  EXPECT_EQ(PlayerPrefs::GetString(KesmarsType::NameUser), "F");
  EXPECT_EQ(ui.TextOf(kNameTag), "F");
}

TEST_F(HomeTest, TapToStartSlidesThePanelsOutOffersABuffAndLoadsTheLevel) {
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 2);
  PlayerPrefs::SetInt(KesmarsType::RateUs, 1);  // rated already: no rate-us prompt at this even level
  WaitForHome();
  ASSERT_TRUE(ui.Click(kTapToStart));
  EXPECT_FALSE(Home()->buttonTapToStart->interactable);
  // The offer waits for the bottom panel to have slid out.
  h.StepSeconds(kSlide - 0.1);
  EXPECT_EQ(Buff(), nullptr);
  h.StepSeconds(0.2);
  ASSERT_NE(Buff(), nullptr);
  // Every panel has left: the top one up, the centre one up, the bottom one down.
  EXPECT_GT(Home()->dOUITop->GetOwner()->LocalPosition().y, 300.0f);
  EXPECT_GT(Home()->dOUICenter->GetOwner()->LocalPosition().y, 800.0f);
  EXPECT_LT(Home()->dOUIBottom->GetOwner()->LocalPosition().y, -400.0f);
  EXPECT_TRUE(PopupController::GetInstance()->BgPopupObject()->ActiveSelf());
  EXPECT_TRUE(ui.IsVisible(BuffPath("Panel/Header/TextStart")));
  EXPECT_FALSE(ui.IsVisible(BuffPath("Panel/Header/TextTryAgain")));
  // No thanks comes after 3 s; until then it cannot be seen or pressed.
  h.StepSeconds(2.8);
  EXPECT_FALSE(ui.IsVisible(BuffPath(kNoThanks)));
  EXPECT_FALSE(ui.Click(BuffPath(kNoThanks)));
  h.StepSeconds(0.2 + kTween + 0.1);
  // The level is read when the popup closes.
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
  Ref<PopupBuffItem> popup(Buff());
  ASSERT_TRUE(ui.Click(BuffPath(kNoThanks)));
  EXPECT_FALSE(Loading());
  ASSERT_TRUE(h.StepUntil([&] { return !popup; }, kTween + 0.2));
  EXPECT_TRUE(Loading());
  ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == "Level_1"; }, 8.0));
  EXPECT_EQ(NewEvents(), std::vector<std::string>{"action_click_start_no_item {}"});
}

TEST_F(HomeTest, LevelsPastTheTableComeRoundToTheTracksInOrder) {
  WaitForHome();
  struct Case {
    int stored;
    const char* scene;
  };
  // Two rows: Level_1 and Level_2.
  const Case cases[] = {{1, "Level_1"},   {2, "Level_2"}, {3, "Level_1"}, {4, "Level_2"},
                        {101, "Level_1"}, {0, "Level_1"}, {-7, "Level_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, c.stored);
    EXPECT_EQ(UICanvasHome::SceneOfCurrentLevel(), c.scene);
  }
  EXPECT_TRUE(h.LogContains("level 101 has no row in the level table (2 rows); playing row 1", LogLevel::Warning));

  // Through tap to start: the third level plays the first track and stays the third.
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 3);
  TapToStart();
  h.StepSeconds(3.0 + kTween);
  ASSERT_TRUE(ui.Click(BuffPath(kNoThanks)));
  ASSERT_TRUE(h.StepUntil([] { return ActiveScene() == "Level_1"; }, 8.0));
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 3);
  h.Step();
  EXPECT_EQ(ui.TextOf("UICanvasGamePlay/TopBar/Level/TextLevel"), "Level 3");
}

TEST_F(HomeTest, TheRaceShowsTheStoredNameAsPlainText) {
  PlayerPrefs::SetString(KesmarsType::NameUser, "<color=red>x</color>\x01");
  WaitForHome();
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  Text* label = h.Find<PlayerMovement>("Player")->textNameCharacter.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->richText);
  EXPECT_EQ(label->text, "<color=red>x</color>");
}

}  // namespace
