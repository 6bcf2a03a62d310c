// One skin of the skin table. Its id equals its position in the table: owned ids, the
// skin in use and the bots' skins are looked up both ways.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

struct SkinData {
  int idSkin = 0;
  // The racer model, instantiated under a racer's skin holder.
  engine::Ref<engine::GameObject> skinModel;
  // The skin's picture in the shop and in the reward frames.
  engine::Ref<engine::Sprite> spriteSkin;
  int price = 0;
  // The shop offers a rewarded ad instead of gold for this skin.
  bool isWatchAdsToUnlockSkin = false;

  static void Reflect(engine::FieldBuilder<SkinData>& f) {
    f.Field("idSkin", &SkinData::idSkin)
        .Field("skinModel", &SkinData::skinModel)
        .Field("spriteSkin", &SkinData::spriteSkin)
        .Field("price", &SkinData::price)
        .Field("isWatchAdsToUnlockSkin", &SkinData::isWatchAdsToUnlockSkin);
  }
};
