// The reward after a won race: skins the player does not own, in a random order, each
// unlocked by a rewarded ad (and put in use at once). Taking one or declining closes the
// popup; after a race the close hands over to the gold wheel with one spin ready, in its
// finish-game mode, and keeps the dim background on for it.
//
// Frames beyond the skins left to offer stay hidden; with none left the popup closes at
// once and still leads to the wheel. One skin per opening: from the first offer taken
// (and while closing) the other buttons stop answering.
#pragma once

#include <vector>

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "_InGame/Scripts/UI/FrameNewSkinReward.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class PopupNewSkin : public PopupBase {
  FL_OBJECT(PopupNewSkin)
 public:
  engine::Ref<engine::Button> buttonNoThanks;
  std::vector<engine::Ref<FrameNewSkinReward>> listFrameNewSkinReward;
  engine::Ref<MotusController> buttonNothanksMotusController;
  engine::Coroutine showButtonNoThanksRoutine;
  int idSkin = 0;
  // Opened after a won race: the close leads on to the gold wheel.
  bool statusGamePlay = false;

  void InitPopupNewSkin(bool statusGame) { statusGamePlay = statusGame; }
  // After a race it is the player's way on (to the wheel, then home): a lost connection
  // hides it and brings it back with the same offers.
  bool ReopenAfterNetworkLoss() const override { return statusGamePlay; }
  void ActionClose() override;

  // An offer asks before acting: false once one is taken or the popup is closing.
  bool TakeChoice();

 protected:
  void OnOpen() override;
  void OnReopen() override;
  void DestoryObj() override;

 private:
  engine::Routine IEShowButtonNoThanks(float delay);
  bool choiceMade = false;
  bool noThanksRevealed = false;
};
