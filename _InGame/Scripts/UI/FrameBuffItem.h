// One offer of the buff popup: a buff, and the button that buys it with a rewarded ad.
// The reward stores the buff, closes the popup and, after a loss, replays the race at
// once; on the home screen the race starts when the popup has gone. The reward only ever
// acts for a popup that is still there, and closes that popup even when a lost
// connection has it hidden and off the shown list.
#pragma once

#include "_InGame/Scripts/Character/BuffType.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

class PopupBuffItem;

class FrameBuffItem : public engine::Behaviour {
  FL_OBJECT(FrameBuffItem)
 public:
  BuffType buffType = BuffType::None;
  engine::Ref<engine::Button> buttonWatchAds;

  void ActionClickButtonWatchAds();

 private:
  // Runs when the ad has closed (or at once when there is none to show); `popup` is the
  // offer's own popup.
  void GiveReward(PopupBuffItem& popup);
};
