// One offer of the new-skin popup: a skin the player does not own, unlocked by a
// rewarded ad and put in use at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class FrameNewSkinReward : public engine::Behaviour {
  FL_OBJECT(FrameNewSkinReward)
 public:
  engine::Ref<engine::Image> imageSkin;
  engine::Ref<engine::Button> buttonUnlock;
  int idSkin = 0;

  void SetUpFrame(engine::Sprite* spriteSkin, int idSkinCharacter);
  void ActionWatchAdsToUnlockSkin();
};
