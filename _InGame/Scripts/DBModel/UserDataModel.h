// The first-run defaults of the player's store. The record has no fields of its own;
// it carries the step that wipes the store and writes the starting values.
#pragma once

#include "engine/core/Reflection.h"

struct UserDataModel {
  // Deletes every key of the store (stray and settings keys too) and writes the
  // starting values, then asks the store to write itself out.
  void InitDataUser();

  static void Reflect(engine::FieldBuilder<UserDataModel>&) {}
};
