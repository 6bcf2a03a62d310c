// The buff offer in both of its situations (before a race on the home screen, after a
// lost race), with the rewarded ad watched, failed or declined; the way on after No
// thanks in a race; one choice per offer; and a reward arriving after the popup went.
#include <functional>
#include <string>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupTest.h"
#include "_InGame/Scripts/UI/UICanvasGamePlay.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/home/HomeFixture.h"

using namespace engine;
using namespace home_test;

namespace {

const char* const kBuffNames[] = {"None", "Speed_50Percent", "SnowBall_50Percent", "Shield_5Second"};

struct BuffGame : HomeGame {
  // Opens the offer after tap to start (home) or 3 s after a loss in Level_1 (race).
  void Open(bool home) {
    WaitForHome();
    LoadRewarded();
    if (home) return TapToStart();
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.Step();
    GamePlayManager* race = GamePlayManager::GetInstance();
    race->ChangeState(GameState::Play);
    race->ChangeState(GameState::LossLevel);
    h.StepSeconds(2.9);
    ASSERT_EQ(Buff(), nullptr);
    h.StepSeconds(0.2 + kTween);
    ASSERT_NE(Buff(), nullptr);
    // The in-race bar slides away as the offer comes.
    EXPECT_GT(UICanvasGamePlay::GetInstance()->dOUITop->GetOwner()->LocalPosition().y, 100.0f);
    race_ = race;
    eventsBefore = Events().size();
  }
  // Waits until a race scene other than the one that was lost has started.
  bool RaceReloaded() {
    const GamePlayManager* lost = race_;
    return h.StepUntil(
        [&] {
          GamePlayManager* now = GamePlayManager::GetInstance();
          return now && now != lost && ActiveScene() == "Level_1" && !Loading();
        },
        8.0);
  }
  int StoredBuff() const { return PlayerPrefs::GetInt(KesmarsType::BuffType); }

  GamePlayManager* race_ = nullptr;
};

struct BuffPopup : ::testing::Test, BuffGame {
  void SetUp() override { Start(); }
};

TEST(BuffPopups, BothSituationsTellThemselvesApartByTheScene) {
  for (bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "after a loss");
    BuffGame run;  // a fresh game for each situation
    run.Start();
    run.Open(home);
    EXPECT_EQ(run.ui.IsVisible(BuffPath("Panel/Header/TextStart")), home);
    EXPECT_EQ(run.ui.IsVisible(BuffPath("Panel/Header/TextTryAgain")), !home);
    EXPECT_FALSE(run.ui.IsVisible(BuffPath(kTryAgain)));
    EXPECT_FALSE(run.ui.IsVisible(BuffPath(kHome)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(run.ui.IsVisible(BuffPath(Offer(i)))) << i;
    // No thanks: 3 s on the home screen, 5 s after a loss, from the opening.
    const double delay = home ? 3.0 : 5.0;
    run.h.StepSeconds(delay - kTween - 0.2);
    EXPECT_FALSE(run.ui.IsVisible(BuffPath(kNoThanks)));
    run.h.StepSeconds(0.2 + kTween + 0.1);
    EXPECT_TRUE(run.ui.IsVisible(BuffPath(kNoThanks)));
  }
}

TEST(BuffPopups, ABuffTakenWithTheAdWatchedOrFailedIsStoredReportedAndStartsTheRace) {
  struct Case {
    bool home;
    int offer;  // frame index; its buff is offer + 1
    bool adFails;
  };
  const Case cases[] = {{true, 0, false}, {true, 2, true}, {false, 1, false}, {false, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.home ? "home" : "after a loss") + ", offer " + std::to_string(c.offer) +
                 (c.adFails ? ", ad failed" : ", ad watched"));
    BuffGame run;
    run.Start();
    run.Open(c.home);
    Ref<PopupBuffItem> popup(Buff());
    ASSERT_TRUE(run.ui.Click(BuffPath(Offer(c.offer))));
    EXPECT_FALSE(run.h.Find<Button>(BuffPath(Offer(c.offer)))->interactable);
    // Nothing is given while the ad is up.
    ASSERT_NE(Presenter().Screen(), nullptr);
    run.h.StepSeconds(1.0);
    EXPECT_EQ(run.StoredBuff(), 0);
    if (c.adFails) {
      Presenter().FailToOpen("no fill");
    } else {
      Presenter().Open();
      Presenter().Earn();
      Presenter().Close();
    }
    run.h.Step();
    const std::string item = std::string("{\"Item\":\"") + kBuffNames[c.offer + 1] + "\"}";
    EXPECT_EQ(run.StoredBuff(), c.offer + 1);
    EXPECT_EQ(run.NewEvents(),
              std::vector<std::string>{
                  std::string(c.home ? "action_click_start_with_item " : "action_click_retry_with_item ") + item});
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsClosing());
    if (c.home) {
      // The race loads once the popup has scaled out, with the buff stored.
      EXPECT_FALSE(Loading());
      ASSERT_TRUE(run.h.StepUntil([&] { return !popup; }, kTween + 0.2));
      EXPECT_TRUE(Loading());
      ASSERT_TRUE(run.h.StepUntil([] { return ActiveScene() == "Level_1"; }, 8.0));
    } else {
      // After a loss the same race reloads at once, while the popup still shrinks.
      EXPECT_TRUE(Loading());
      ASSERT_TRUE(run.RaceReloaded());
    }
    EXPECT_EQ(run.StoredBuff(), c.offer + 1);
  }
}

TEST(BuffPopups, NoThanksAfterALossLeadsToTryAgainOrHome) {
  for (bool toHome : {false, true}) {
    SCOPED_TRACE(toHome ? "Home" : "Try again");
    BuffGame run;
    run.Start();
    run.Open(false);
    run.h.StepSeconds(5.0);
    Ref<PopupBuffItem> popup(Buff());
    ASSERT_TRUE(run.ui.Click(BuffPath(kNoThanks)));
    run.h.StepSeconds(2 * kTween + 0.1);
    // The offers have gone; Try again and Home popped in. No thanks reported nothing.
    EXPECT_FALSE(run.ui.IsVisible(BuffPath("Panel/Offers")));
    ASSERT_TRUE(run.ui.IsVisible(BuffPath(kTryAgain)));
    ASSERT_TRUE(run.ui.IsVisible(BuffPath(kHome)));
    // The TRY AGAIN? step shows those two and no other button (No thanks went with the offers).
    std::vector<std::string> shown;
    for (Button* b : popup->GetGameObject()->GetComponentsInChildren<Button>(true))
      if (run.ui.IsVisible(b->GetTransform()->Path())) shown.push_back(b->GetGameObject()->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"ButtonTryAgain", "ButtonHome"}));
    EXPECT_TRUE(run.NewEvents().empty());

    ASSERT_TRUE(run.ui.Click(BuffPath(toHome ? kHome : kTryAgain)));
    // Both buttons stop answering: the other one, pressed during the scale-out, does nothing.
    EXPECT_FALSE(run.h.Find<Button>(BuffPath(kHome))->interactable);
    EXPECT_FALSE(run.h.Find<Button>(BuffPath(kTryAgain))->interactable);
    popup->ActionClickButtonHome();
    popup->ActionClickButtonTryAgain();
    EXPECT_EQ(run.NewEvents(),
              std::vector<std::string>{toHome ? "action_back_home {}" : "action_click_retry_no_item {}"});
    EXPECT_FALSE(Loading());
    // The buttons, then the panel scale out; the scene loads as the popup goes.
    ASSERT_TRUE(run.h.StepUntil([&] { return !popup; }, 2 * kTween + 0.2));
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(PopupController::GetInstance()->BgPopupObject()->ActiveSelf());
    if (toHome)
      ASSERT_TRUE(run.h.StepUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 8.0));
    else
      ASSERT_TRUE(run.RaceReloaded());
    EXPECT_EQ(run.StoredBuff(), 0);
    EXPECT_EQ(run.NewEvents().size(), 1u);
  }
}

TEST(BuffPopups, OneChoicePerOffer) {
  struct Case {
    const char* label;
    bool home;
    // The first choice, then presses of every other button while the popup goes.
    std::function<void(BuffGame&)> play;
    int buff;  // stored at the end
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"No thanks, then a buff during the scale-out",
       true,
       [](BuffGame& r) {
         ASSERT_TRUE(r.ui.Click(BuffPath(kNoThanks)));
         r.h.StepSeconds(0.1);
         Buff()->ActionClickButtonNothanks();
         ASSERT_TRUE(r.ui.Click(BuffPath(Offer(0))));
         EXPECT_EQ(Presenter().Screen(), nullptr);
       },
       0,
       {"action_click_start_no_item {}"}},
      {"a buff, then another buff and No thanks while its ad is up",
       true,
       [](BuffGame& r) {
         ASSERT_TRUE(r.ui.Click(BuffPath(Offer(0))));
         ASSERT_TRUE(r.ui.Click(BuffPath(Offer(1))));
         ASSERT_TRUE(r.ui.Click(BuffPath(kNoThanks)));
         EXPECT_TRUE(r.h.Find<Button>(BuffPath(Offer(1)))->interactable);  // pressed, but not taken
         Presenter().Open();
         Presenter().Close();
         r.h.Step();
         ASSERT_TRUE(r.ui.Click(BuffPath(Offer(2))));
       },
       1,
       {R"(action_click_start_with_item {"Item":"Speed_50Percent"})"}},
      {"after a loss: a buff, then No thanks during the scale-out",
       false,
       [](BuffGame& r) {
         ASSERT_TRUE(r.ui.Click(BuffPath(Offer(2))));
         Presenter().FailToOpen("no fill");
         r.h.Step();
         // The loading overlay is over the popup by now: straight to the handlers.
         Buff()->ActionClickButtonNothanks();
         Buff()->ActionClickButtonTryAgain();
         Buff()->ActionClickButtonHome();
       },
       3,
       {R"(action_click_retry_with_item {"Item":"Shield_5Second"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BuffGame run;
    run.Start();
    run.Open(c.home);
    run.h.StepSeconds(5.0 + kTween);
    c.play(run);
    // One scene load, to the race, and nothing more.
    if (c.home)
      ASSERT_TRUE(run.h.StepUntil([] { return ActiveScene() == "Level_1" && !Loading(); }, 8.0));
    else
      ASSERT_TRUE(run.RaceReloaded());
    run.h.StepSeconds(2.0);
    EXPECT_EQ(ActiveScene(), "Level_1");
    EXPECT_EQ(run.StoredBuff(), c.buff);
    EXPECT_EQ(run.NewEvents(), c.events);
    EXPECT_FALSE(run.h.LogContains("while another load runs", LogLevel::Error));
  }
}

TEST_F(BuffPopup, AnAdClosingAfterThePopupWentGivesNothing) {
  Open(true);
  ASSERT_TRUE(ui.Click(BuffPath(Offer(1))));
  ASSERT_NE(Presenter().Screen(), nullptr);
  // Another popup over the background takes the offer away while the ad is up.
  Ref<PopupBuffItem> popup(Buff());
  ASSERT_NE(PopupController::GetInstance()->ShowPopup<PopupTest>(true), nullptr);
  h.Step();
  ASSERT_FALSE(popup);
  Presenter().Open();
  Presenter().Earn();
  Presenter().Close();
  h.StepSeconds(2.0);
  EXPECT_EQ(StoredBuff(), 0);
  EXPECT_TRUE(NewEvents().empty());
  EXPECT_FALSE(Loading());
  EXPECT_EQ(ActiveScene(), "HomeScene");
}

}  // namespace
