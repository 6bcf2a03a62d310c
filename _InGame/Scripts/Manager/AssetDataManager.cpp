#include "_InGame/Scripts/Manager/AssetDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(AssetDataManager, Behaviour);
void AssetDataManager::Reflect(FieldBuilder<AssetDataManager>& f) {
  f.Field("userAssetData", &AssetDataManager::userAssetData)
      .Field("levelAssetData", &AssetDataManager::levelAssetData)
      .Field("skinAssetData", &AssetDataManager::skinAssetData);
}

void AssetDataManager::Awake() {
  DontDestroyOnLoad(GetGameObject());
  if (!_instance) {
    _instance = this;
  } else {
    // A copy from a scene loaded later: it goes at once, but this step still runs to
    // the end on memory the engine keeps until the frame is over.
    DestroyImmediate(GetGameObject());
  }
  // A later copy runs the check too; it finds the marker and does nothing.
  if (::UserAssetData* data = userAssetData.Get())
    data->InitDataUser();
  else
    Log::Error("AssetDataManager on '{}' has no user data asset: the first-run check cannot run",
               GetGameObject()->Name());
}
