// Asks the player to rate the game. Rate now stores "RateUs" = 1 (so the home screen
// never asks again) and opens the store page; later only closes the prompt.
#pragma once

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/ui/Button.h"

class PopupRateUs : public PopupBase {
  FL_OBJECT(PopupRateUs)
 public:
  void ActionClose() override;
  void ActionRateNow();

 protected:
  void OnOpen() override;

 private:
  engine::Ref<engine::Button> btnLater;
  engine::Ref<engine::Button> btnRateNow;
};
