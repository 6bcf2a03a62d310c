// The skin table.
#pragma once

#include <vector>

#include "_InGame/Scripts/DBModel/SkinData.h"

// SkinAssetData picks models by position in this list, so row order matters.
struct SkinDataModel {
  std::vector<SkinData> listSkinData;

  static void Reflect(engine::FieldBuilder<SkinDataModel>& f) { f.Field("listSkinData", &SkinDataModel::listSkinData); }
};
