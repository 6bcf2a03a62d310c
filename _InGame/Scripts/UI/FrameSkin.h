// One cell of the skin shop: the skin's picture in its frame, and the button that fits
// it: buy with gold (with the price), unlock by a rewarded ad, or use an owned skin.
// The cells are reused from page to page, so every set-up states all three buttons.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PopupShopSkin;

class FrameSkin : public engine::Behaviour {
  FL_OBJECT(FrameSkin)
 public:
  engine::Ref<engine::Image> imageSkin;
  engine::Ref<engine::Image> imageFrameSkin;
  engine::Ref<engine::Button> buttonBuySkin;
  engine::Ref<engine::Text> textPrice;
  engine::Ref<engine::Button> buttonWatchAds;
  engine::Ref<engine::Button> buttonUse;
  int idSkin = 0;
  int priceSkin = 0;
  // The cell shows an owned skin.
  bool isUnlockSkin = false;

  void SetUpFrame(engine::Sprite* spriteSkin, int idSkinCharacter, int price, bool isUnlock,
                  bool isWatchAdsToUnlockSkin);

  void ActionClickBuySkin();
  void ActionClickWatchAds();
  void ActionClickUse();

 private:
  // The shop this cell is in; its choice made, the cell's buttons stop answering.
  PopupShopSkin* Shop() const;
};
