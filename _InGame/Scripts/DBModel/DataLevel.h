// One row of the level table: the level number and the race scene that plays it.
#pragma once

#include <string>

#include "engine/core/Reflection.h"

struct DataLevel {
  int level = 0;
  std::string nameSceneGamePlay;

  static void Reflect(engine::FieldBuilder<DataLevel>& f) {
    f.Field("level", &DataLevel::level).Field("nameSceneGamePlay", &DataLevel::nameSceneGamePlay);
  }
};
