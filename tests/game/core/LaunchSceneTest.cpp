// A scene started by name (--scene) starts behind the first scene, as in the game: the
// persistent managers come up first and the splash hands over to the scene asked for.
#include <gtest/gtest.h>

#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

TEST(LaunchScene, ASceneByNameOpensBehindTheFirstScene) {
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene("Level_1"));
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), SceneManager::SceneNames().front());
  EXPECT_EQ(SceneManager::LaunchScene(), "Level_1");
  ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene()->Name() == "Level_1"; }, 15));
  h.Step(10);
  EXPECT_NE(AssetDataManager::GetInstance(), nullptr);
  EXPECT_FALSE(Log::Contains("no AssetDataManager", LogLevel::Error));
}

TEST(LaunchScene, UnknownNamesAreRefusedAndThePlainStartIsUnchanged) {
  {
    Harness h;
    EXPECT_FALSE(h.Host().LoadFirstScene("Nowhere"));
    EXPECT_TRUE(Log::Contains("Scene 'Nowhere' is not in the scene list", LogLevel::Error));
  }
  Harness h;
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  EXPECT_EQ(SceneManager::LaunchScene(), "");
  ASSERT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene()->Name() == "HomeScene"; }, 15));
}

}  // namespace
