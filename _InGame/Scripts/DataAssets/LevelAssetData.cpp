#include "_InGame/Scripts/DataAssets/LevelAssetData.h"

using namespace engine;

FL_REGISTER(LevelAssetData, ScriptableObject);
void LevelAssetData::Reflect(FieldBuilder<LevelAssetData>& f) {
  f.Field("levelDataModel", &LevelAssetData::levelDataModel);
}
