/*
 * Exposes the level table as a reflected field and checks that it has rows and that their scenes
 * exist.
 */
#include "_InGame/Scripts/DataAssets/LevelAssetData.h"

#include "engine/core/SceneManager.h"

using namespace engine;

FL_REGISTER(LevelAssetData, ScriptableObject);
void LevelAssetData::Reflect(FieldBuilder<LevelAssetData>& f) {
  f.Field("levelDataModel", &LevelAssetData::levelDataModel);
}

// Findings are appended, one per bad row; an empty table gives just one.
void LevelAssetData::Validate(std::vector<std::string>& problems) const {
  if (levelDataModel.listDataLevel.empty()) problems.push_back("the level table is empty");
  for (const DataLevel& l : levelDataModel.listDataLevel)
    if (!SceneManager::Exists(l.nameSceneGamePlay))
      problems.push_back("level " + std::to_string(l.level) + " names scene \"" + l.nameSceneGamePlay +
                         "\", which is not in the scene list");
}
