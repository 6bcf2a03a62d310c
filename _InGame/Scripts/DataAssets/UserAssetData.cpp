#include "_InGame/Scripts/DataAssets/UserAssetData.h"

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(UserAssetData, ScriptableObject);
void UserAssetData::Reflect(FieldBuilder<UserAssetData>& f) {
  f.Field("userDataModels", &UserAssetData::userDataModels);
}

void UserAssetData::InitDataUser() {
  // Exact, case-sensitive: "True" or "1" count as a store that was never set up.
  if (PlayerPrefs::GetString(KesmarsType::InitDataUser, "false") == "true") return;
  userDataModels = UserDataModel{};
  userDataModels.InitDataUser();
}
