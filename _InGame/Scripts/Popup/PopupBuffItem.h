// The buff offer: a buff for the next race, paid for with a rewarded ad. It opens in two
// situations, told apart by the active scene's name:
//
// - on the home screen ("HomeScene"), after tap to start: taking a buff or No thanks
//   closes it, and its close step runs the level loader the home screen handed it;
// - in a race scene, 3 s after a loss: taking a buff replays the same race at once, and
//   No thanks turns the popup into a choice between Try again and Home.
//
// No thanks shows up only after a delay (3 s home, 5 s after a loss). The player makes
// one choice per step: once a buff is taken or No thanks pressed, the other offer
// buttons no longer answer, and once Try again or Home is pressed neither answers again.
//
// Template: assets/templates/Popup/PopupBuffItem.json (written by tools/ui/make_ui.py).
#pragma once

#include <functional>
#include <string>

#include "_InGame/Scripts/Character/BuffType.h"
#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/ui/Button.h"

class PopupBuffItem : public PopupBase {
  FL_OBJECT(PopupBuffItem)
 public:
  // Run by DestoryObj on the home screen: loads the race of the current level.
  std::function<void()> actionLoadScene;

  engine::Ref<engine::Button> buttonNoThanks;
  engine::Ref<engine::Button> buttonTryAgain;
  engine::Ref<engine::Button> buttonHome;
  engine::Ref<engine::GameObject> textTryAgain;
  engine::Ref<engine::GameObject> textStart;
  // The panel holding the offers.
  engine::Ref<MotusController> buffItemMotusController;
  engine::Ref<MotusController> buttonNothanksMotusController;
  engine::Ref<MotusController> buttonTryAgainMotusController;
  engine::Ref<MotusController> buttonHomeMotusController;

  void InitPopupBuffItem(std::function<void()> action) { actionLoadScene = std::move(action); }
  // Before a race the home screen is hidden behind it, after a loss it is the way on:
  // a lost connection hides it and brings it back.
  bool ReopenAfterNetworkLoss() const override { return true; }

  void ActionClickButtonNothanks();
  void ActionClickButtonTryAgain();
  void ActionClickButtonHome();
  void ActionClose() override;

  // Claims the offer step for a buff button: true once, while the offer still waits for
  // the player's choice; false for every later press of any offer button.
  bool TakeOfferChoice();

  // Whether the active scene is the home screen.
  static bool OnHomeScreen();
  // Loads `scene` behind the loading bar (logged when there is no scene controller).
  static void LoadSceneBehindBar(const std::string& scene);
  // The active scene's name, read at the call.
  static std::string ActiveSceneName();

 protected:
  void OnOpen() override;
  void OnReopen() override;
  void DestoryObj() override;

 private:
  // Where the player is: choosing an offer, choosing Try again or Home after No thanks in
  // a race, or past every choice.
  enum class Step { Offer, Retry, Done };

  engine::Routine IEShowButtonNoThanks(float delay);
  // No thanks comes sooner before a race than after a loss.
  static float NoThanksDelay();
  void ClosePopupBuffItem();
  // Try again (toHome false) and Home (true): both buttons scale out, then the panel,
  // then the scene loads and the popup goes.
  void LeaveAfterLoss(bool toHome);

  engine::Coroutine showButtonNoThanksRoutine;
  Step step = Step::Offer;
  bool noThanksRevealed = false;
};
