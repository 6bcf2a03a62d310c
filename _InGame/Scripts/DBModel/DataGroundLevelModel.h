// The layout of a track: its grounds in track order. A ground's id is its index here,
// so the ground after ground n is ground n + 1.
#pragma once

#include <vector>

#include "_InGame/Scripts/DBModel/DataGroundLevel.h"

struct DataGroundLevelModel {
  std::vector<DataGroundLevel> listDataGroundLevel;

  static void Reflect(engine::FieldBuilder<DataGroundLevelModel>& f) {
    f.Field("listDataGroundLevel", &DataGroundLevelModel::listDataGroundLevel);
  }
};
