// The gold wheel: the ad counter across openings, the spin through the wheel control with
// its win stored at once and counted up, the doubling, closes during a spin or a count-up,
// and finish-game mode ending at home.
#include <string>

#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "engine/ui/FortuneWheel.h"
#include "tests/game/rewards/RewardsFixture.h"

using namespace engine;

namespace {

class SpinWheel : public RewardsTest {
 protected:
  PopupSpinWheelGold* Open(int storedCount, int gold = 0) {
    PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, storedCount);
    PlayerPrefs::SetInt(KesmarsType::Gold, gold);
    PopupSpinWheelGold* w = Popups()->ShowPopup<PopupSpinWheelGold>(true);
    h.StepSeconds(kTween);
    return w;
  }
  static std::string Counter(PopupSpinWheelGold* w) { return w->textNumberWatchAdsNeedToSpin->text; }
  // Spins and runs the wheel to its stop; returns the sector's amount.
  int SpinToTheEnd(PopupSpinWheelGold* w) {
    EXPECT_TRUE(ui.Click(PathOf(w, "ButtonSpin")));
    FortuneWheel* wheel = w->wheelController.Get();
    EXPECT_TRUE(wheel->IsSpinning());
    const int amount = wheel->sectors[size_t(wheel->TargetSector())].amount;
    h.StepUntil([&] { return !wheel->IsSpinning(); }, wheel->spinDuration + 1.0);
    return amount;
  }
};

TEST_F(SpinWheel, TheCountStoredAtOpeningDecidesTheButtonAndAdsCountAcrossOpenings) {
  struct Case {
    int stored;
    const char* counter;
    bool spinReady;
  };
  for (const Case& c : {Case{0, "0/2", false}, Case{1, "1/2", false}, Case{2, "2/2", true}}) {
    SCOPED_TRACE(c.stored);
    PopupSpinWheelGold* w = Open(c.stored);
    EXPECT_EQ(Counter(w), c.counter);
    EXPECT_EQ(Shown(w->buttonSpin.Get()), c.spinReady);
    EXPECT_EQ(Shown(w->buttonWatchAdsToSpin.Get()), !c.spinReady);
    EXPECT_FALSE(Shown(w->buttonDoubleGold.Get()));
    EXPECT_FALSE(Shown(w->buttonNoThanks.Get()));
    if (!c.spinReady) {
      // Watch ads until the spin is ready: each reward counts and is stored at once.
      for (int n = c.stored + 1; n <= 2; ++n) {
        ASSERT_TRUE(ui.Click(PathOf(w, "ButtonWatchAdsToSpin")));
        EXPECT_EQ(SpinCount(), n);
        EXPECT_EQ(Counter(w), std::to_string(n) + "/2");
        h.StepSeconds(kTween);
      }
      // The spin button comes 0.3 s after the last ad.
      h.StepSeconds(0.3);
      EXPECT_FALSE(Shown(w->buttonWatchAdsToSpin.Get()));
      EXPECT_TRUE(Shown(w->buttonSpin.Get()));
      EXPECT_TRUE(w->buttonSpin->interactable);
    }
    w->ActionClose();
    h.StepSeconds(kTween);
  }
  // One ad in an opening still counts in the next.
  PopupSpinWheelGold* w = Open(0);
  ASSERT_TRUE(ui.Click(PathOf(w, "ButtonWatchAdsToSpin")));
  w->ActionClose();
  h.StepSeconds(kTween);
  w = Popups()->ShowPopup<PopupSpinWheelGold>(true);
  EXPECT_EQ(Counter(w), "1/2");
}

TEST_F(SpinWheel, AWinIsStoredAtOnceCountedUpAndDoubledByAnAd) {
  PopupSpinWheelGold* w = Open(0, 250);
  Text* home = TaggedGoldLabel();
  w->AddGold(100);
  EXPECT_EQ(Gold(), 350);
  EXPECT_EQ(w->textGold->text, "255");
  EXPECT_EQ(home->text, "255");
  h.StepSeconds(1.0);
  const int halfway = std::stoi(home->text);
  EXPECT_GT(halfway, 255);
  EXPECT_LT(halfway, 350);
  h.StepSeconds(1.2);
  EXPECT_EQ(w->textGold->text, "350");
  EXPECT_EQ(home->text, "350");

  // The doubling adds the win again, once, however often it is pressed.
  w->ShowButtonDoubleGold();
  h.StepSeconds(kTween);
  ASSERT_TRUE(ui.Click(PathOf(w, "ButtonDoubleGold")));
  ui.Click(PathOf(w, "ButtonDoubleGold"));
  EXPECT_EQ(Gold(), 450);
  h.StepSeconds(2.2);
  EXPECT_EQ(home->text, "450");
  // Outside finish-game mode the ads toward the next spin are offered again, and the
  // No-thanks reveal that was pending never comes.
  EXPECT_TRUE(Shown(w->buttonWatchAdsToSpin.Get()));
  EXPECT_FALSE(Shown(w->buttonNoThanks.Get()));
  EXPECT_FALSE(Shown(w->buttonDoubleGold.Get()));
  EXPECT_EQ(Counter(w), "0/2");
  EXPECT_EQ(Gold(), 450);
}

TEST_F(SpinWheel, ASpinWinsItsSectorThenOffersTheDoublingAndNoThanksTwoSecondsLater) {
  PopupSpinWheelGold* w = Open(2, 10);
  const int amount = SpinToTheEnd(w);
  EXPECT_EQ(SpinCount(), 0);
  EXPECT_EQ(Gold(), 10 + amount);
  EXPECT_EQ(w->goldX2, amount);
  // The counter keeps the count from before the spin until No thanks rewrites it.
  EXPECT_EQ(Counter(w), "2/2");
  h.StepSeconds(kTween);
  EXPECT_TRUE(Shown(w->buttonDoubleGold.Get()));
  EXPECT_FALSE(Shown(w->buttonNoThanks.Get()));
  h.StepSeconds(2.0);
  EXPECT_TRUE(Shown(w->buttonNoThanks.Get()));
  ASSERT_TRUE(ui.Click(PathOf(w, "ButtonNoThanks")));
  EXPECT_EQ(Counter(w), "0/2");
  h.StepSeconds(kTween);
  EXPECT_TRUE(Shown(w->buttonWatchAdsToSpin.Get()));
  EXPECT_FALSE(Shown(w->buttonDoubleGold.Get()));
  EXPECT_EQ(Gold(), 10 + amount);
  EXPECT_EQ(ActiveScene(), "HomeScene");
}

TEST_F(SpinWheel, ClosingDuringTheSpinOrTheCountUpLosesNothing) {
  struct Case {
    const char* label;
    double closeAfter;  // seconds into the spin
  };
  for (const Case& c : {Case{"during the spin", 1.0}, Case{"during the count-up", 4.6}}) {
    SCOPED_TRACE(c.label);
    PopupSpinWheelGold* w = Open(2, 40);
    Ref<PopupSpinWheelGold> ref(w);
    Text* home = TaggedGoldLabel();
    ASSERT_TRUE(ui.Click(PathOf(w, "ButtonSpin")));
    FortuneWheel* wheel = w->wheelController.Get();
    const int amount = wheel->sectors[size_t(wheel->TargetSector())].amount;
    h.StepSeconds(c.closeAfter);
    ASSERT_TRUE(ui.Click(PathOf(w, "ButtonBackHome")));
    h.StepSeconds(6.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Gold(), 40 + amount);
    EXPECT_EQ(home->text, std::to_string(40 + amount));
  }
}

TEST_F(SpinWheel, FinishGameModeEndsAtHomeAfterTheFreeSpin) {
  PopupSpinWheelGold* w = Open(2, 0);
  w->SetUpPopupSpinWheelFinishGame();
  EXPECT_FALSE(w->buttonBackHome->GetGameObject()->ActiveSelf());
  Ref<PopupSpinWheelGold> ref(w);
  const int amount = SpinToTheEnd(w);
  h.StepSeconds(2.0 + kTween);
  ASSERT_TRUE(ui.Click(PathOf(w, "ButtonNoThanks")));
  EXPECT_TRUE(SceneController::GetInstance()->IsLoading());
  EXPECT_TRUE(w->IsClosing());
  ASSERT_TRUE(h.StepUntil([&] { return !ref; }, 3.0));
  ASSERT_TRUE(h.StepUntil([] { return !SceneController::GetInstance()->IsLoading(); }, 10.0));
  EXPECT_EQ(ActiveScene(), "HomeScene");
  EXPECT_EQ(Gold(), amount);
  EXPECT_EQ(SpinCount(), 0);
}

}  // namespace
