// The asset check's own look at the game's data tables: what the fields alone cannot
// say, but a run would trip on.
#include <gtest/gtest.h>

#include <functional>

#include "_InGame/Scripts/DataAssets/LevelAssetData.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

TEST(DataTableCheck, TablesThatARunTripsOnAreReported) {
  // Built before the lambdas run, because Validate looks scene names up in the running game's
  // list.
  Harness h;  // the game's scene list
  auto skins = [](std::vector<int> ids) {
    SkinAssetData d;
    // Only the id is set, so a verdict on these rows rests on ids alone; the other fields keep
    // their defaults.
    for (int id : ids) d.skinDataModels.listSkinData.push_back(SkinData{.idSkin = id});
    std::vector<std::string> problems;
    d.Validate(problems);
    return problems;
  };
  auto levels = [](std::vector<std::string> scenes) {
    LevelAssetData d;
    int n = 0;
    // The count goes up before it is stored, so levels number from 1 and the second scene given is
    // reported as level 2.
    for (auto& s : scenes) d.levelDataModel.listDataLevel.push_back({++n, s});
    std::vector<std::string> problems;
    d.Validate(problems);
    return problems;
  };
  struct Case {
    const char* name;
    std::vector<std::string> problems;
    std::vector<std::string> expected;
  };
  // The lambdas run while this array is filled. Id 1 occurs three times in the repeated case yet
  // yields a single message: one per id, not one per extra row.
  const Case cases[] = {
      {"sound skins", skins({0, 1, 2}), {}},
      {"empty skin table", skins({}), {"the skin table is empty"}},
      {"repeated skin id", skins({0, 1, 1, 2, 1}), {"skin id 1 appears more than once"}},
      {"sound levels", levels({"Level_1"}), {}},
      {"empty level table", levels({}), {"the level table is empty"}},
      {"level of no scene",
       levels({"Level_1", "Level_99"}),
       {"level 2 names scene \"Level_99\", which is not in the scene list"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.problems, c.expected);
  }
  EXPECT_TRUE(AssetDatabase::Current()->CheckAll().empty()) << "the game's own tables are sound";
}

TEST(DataTableCheck, AMissingAssetFolderIsAnError) {
  HarnessOptions o;
  o.assetDir = "/nonexistent/frostlane-assets";
  Harness h(o);
  auto errors = AssetDatabase::Current()->CheckAll();
  // Stops the test here on any other count, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("is not a folder"), std::string::npos) << errors[0];
}

}  // namespace
