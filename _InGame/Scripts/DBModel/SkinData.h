// One skin of the skin table. Its id equals its position in the table: owned ids, the
// skin in use and the bots' skins are looked up both ways.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

struct SkinData {
  int idSkin = 0;
  // The racer model, instantiated under a racer's skin holder.
  engine::Ref<engine::GameObject> skinModel;
  int price = 0;
  // The shop offers a rewarded ad instead of gold for this skin.
  bool isWatchAdsToUnlockSkin = false;

  static void Reflect(engine::FieldBuilder<SkinData>& f) {
    f.Field("idSkin", &SkinData::idSkin)
        .Field("skinModel", &SkinData::skinModel)
        .Field("price", &SkinData::price)
        .Field("isWatchAdsToUnlockSkin", &SkinData::isWatchAdsToUnlockSkin);
  }
};
