// The user data asset: runs the first-run check of the player's store.
#pragma once

#include "_InGame/Scripts/DBModel/UserDataModel.h"
#include "engine/core/ScriptableObject.h"

class UserAssetData : public engine::ScriptableObject {
  FL_OBJECT(UserAssetData)
 public:
  UserDataModel userDataModels;

  // The first-run check: unless "InitDataUser" holds exactly "true", the store is wiped
  // and the defaults are written.
  void InitDataUser();
};
