// The level table. Free-form: the home screen takes the first row whose level matches.
#pragma once

#include <vector>

#include "_InGame/Scripts/DBModel/DataLevel.h"

struct LevelDataModel {
  std::vector<DataLevel> listDataLevel;

  static void Reflect(engine::FieldBuilder<LevelDataModel>& f) {
    f.Field("listDataLevel", &LevelDataModel::listDataLevel);
  }
};
