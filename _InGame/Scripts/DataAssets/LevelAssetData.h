// The level table asset: level numbers to race scenes. Only read; the home screen does
// the lookup.
#pragma once

#include "_InGame/Scripts/DBModel/LevelDataModel.h"
#include "engine/core/ScriptableObject.h"

class LevelAssetData : public engine::ScriptableObject {
  FL_OBJECT(LevelAssetData)
 public:
  LevelDataModel levelDataModel;

  // Every record must name a scene of the scene list.
  void Validate(std::vector<std::string>& problems) const override;
};
