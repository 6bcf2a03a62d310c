// The gold wheel. A spin costs two rewarded ads, watched one at a time and counted across
// openings in "CountNumberWatchAdsToSpin"; the wheel (the engine's FortuneWheel) raises
// its win with the sector's amount, bound in the template to AddGold, which stores the
// gold at once and counts the gold labels up over 2 s; then the win may be doubled for
// one more ad, with No thanks offered 2 s later. In finish-game mode (after a won race)
// the close button is hidden and the popup ends by loading "HomeScene".
//
// Nothing paid for is lost on a close: a close asked for during a spin waits for the
// spin's win, and a close during a count-up leaves every gold label on the stored gold.
// A win or a doubling is stored the moment it is granted, whether or not the wheel is on
// screen; a wheel taken down during its spin gives back the ad count that paid for it.
#pragma once

#include <functional>

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/FortuneWheel.h"
#include "engine/ui/Text.h"

class PopupSpinWheelGold : public PopupBase {
  FL_OBJECT(PopupSpinWheelGold)
 public:
  engine::Ref<engine::Button> buttonWatchAdsToSpin;
  engine::Ref<MotusController> motusControllerButtonWatchAdsToSpin;
  engine::Ref<engine::Button> buttonSpin;
  engine::Ref<MotusController> motusControllerButtonSpin;
  engine::Ref<engine::Button> buttonDoubleGold;
  engine::Ref<MotusController> motusControllerButtonDoubleGold;
  engine::Ref<engine::Button> buttonNoThanks;
  engine::Ref<MotusController> motusControllerButtonNoThanks;
  engine::Ref<engine::Text> textGold;
  engine::Ref<engine::Text> textNumberWatchAdsNeedToSpin;
  engine::Ref<engine::FortuneWheel> wheelController;
  engine::Ref<engine::Button> buttonBackHome;
  engine::Coroutine showButtonNoThanksRoutine;
  std::function<void()> actionShowButtonDoubleGold;
  // Rewarded ads needed for one spin.
  int numberWatchAdsToSpin = 2;
  // Ads watched toward the next spin; mirrors "CountNumberWatchAdsToSpin".
  int countNumberWatchAdsToSpin = 0;
  // The last win, which the doubling adds again.
  int goldX2 = 0;
  bool isFinishGame = false;

  // Finish-game mode: no close button; the popup ends in "HomeScene".
  void SetUpPopupSpinWheelFinishGame();
  // The wheel's win: stores the gold and counts the labels up.
  void AddGold(int gold);
  void ActionClickWatchAdsToSpin();
  void ActionClickSpin();
  void ActionClickDoubleGold();
  void ActionClickNoThanks();
  // The spin's completion: the doubling is offered.
  void ShowButtonDoubleGold();
  void ActionClose() override;
  // After a race the wheel leads home: a lost connection hides it and brings it back as
  // it was.
  bool ReopenAfterNetworkLoss() const override { return isFinishGame; }

 protected:
  void OnOpen() override;
  void OnReopen() override;
  void OnRemoved() override;

 private:
  engine::Routine IEShowButtonNoThanks();
  engine::Routine IEShowButtonSpinWithDelay();
  engine::Routine IEShowButtonWatchAdsToSpin();
  // Stores `gold` at once, then counts the labels up from the gold before it.
  void AddGoldAndCountUp(int gold);
  // The labels counted from `start` up to `start` + `gold` over `duration`.
  engine::Routine IEAddGold(int start, int gold, float duration);
  void StopNoThanksRoutine();
  void WriteCounter();
  void GoHome();
  bool closeWhenSpinEnds = false;
  // A spin started whose win has not arrived, and the ad count that paid for it.
  bool spinUnpaid = false;
  int countAtSpin = 0;
  // Buttons still to be revealed by a routine, which a hiding stops.
  bool noThanksDue = false;
  bool spinButtonDue = false;
};
