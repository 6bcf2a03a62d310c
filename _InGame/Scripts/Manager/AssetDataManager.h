// The persistent holder of the game's three data assets, created first in the first
// scene. Its creation step runs the first-run check of the player's store, so nothing
// else may write to the store before it.
#pragma once

#include "_InGame/Scripts/DataAssets/LevelAssetData.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/DataAssets/UserAssetData.h"
#include "engine/core/Behaviour.h"

class AssetDataManager : public engine::Behaviour {
  FL_OBJECT(AssetDataManager)
 public:
  engine::Ref<::UserAssetData> userAssetData;
  engine::Ref<::LevelAssetData> levelAssetData;
  engine::Ref<::SkinAssetData> skinAssetData;

  // The registered manager; null before the first scene has run its creation steps.
  static AssetDataManager* GetInstance() { return _instance.Get(); }

  ::UserAssetData* UserAssetData() const { return userAssetData.Get(); }
  ::LevelAssetData* LevelAssetData() const { return levelAssetData.Get(); }
  ::SkinAssetData* SkinAssetData() const { return skinAssetData.Get(); }

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<AssetDataManager> _instance;
};
