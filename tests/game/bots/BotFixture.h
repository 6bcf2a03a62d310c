// The first track loaded headless with its three bots, and short ways to set a bot up
// for one decision: its ground, flags, ball and lane.
#pragma once

#include <gtest/gtest.h>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/CameraFollow.h"
#include "_InGame/Scripts/Character/BotNavigation.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/DataAssets/LevelAssetData.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/harness/Harness.h"

namespace bot_test {

// The number of tracks in the level table, levels 1 to kLevels.
constexpr int kLevels = 10;

// The race scene the level table names for `level`, or "" (with a failure).
inline std::string SceneOfLevel(int level) {
  engine::Harness h;
  const auto* table = engine::AssetDatabase::Current()->Load<LevelAssetData>("data/LevelAssetData");
  if (!table) {
    ADD_FAILURE() << "no level table";
    return "";
  }
  for (const DataLevel& row : table->levelDataModel.listDataLevel)
    if (row.level == level) return row.nameSceneGamePlay;
  ADD_FAILURE() << "level " << level << " is not in the level table";
  return "";
}

// Tests run once per level of the table, named after its track.
class LevelTableTest : public ::testing::TestWithParam<int> {
 public:
  static std::string Name(const ::testing::TestParamInfo<int>& info) { return "Level_" + std::to_string(info.param); }

 protected:
  void SetUp() override {
    scene_ = SceneOfLevel(GetParam());
    ASSERT_FALSE(scene_.empty());
  }
  std::string scene_;
};

class BotScene {
 public:
  explicit BotScene(const std::string& scene = "Level_1") {
    EXPECT_TRUE(h.LoadScene(scene));
    h.Step();  // every start step has run; the bots dance on the start ground
    // The camera's intro would start the race; the tests say when it starts.
    if (CameraFollow* camera = h.Find<CameraFollow>("Main Camera")) camera->SetEnabled(false);
  }

  BotNavigation* Bot(const std::string& name = "BlueBot") const { return h.Find<BotNavigation>(name); }
  Character* Player() const { return h.Find<Character>("Player"); }
  static GamePlayManager* Race() { return GamePlayManager::GetInstance(); }
  static SnowGroundController* Track() { return SnowGroundController::GetInstance(); }
  static SnowGroundElement* Ground(int id) { return Track()->GetSnowGroundByGroundID(id); }
  static BridgeBase* LaneOf(int ground, AgentType agent) { return Track()->GetBridgeOfGround(ground, agent); }
  static engine::Collider* TriggerOf(engine::Component* c) { return c->GetComponent<engine::Collider>(); }

  // Whether `p` lies within ground `id`'s walkable corners (any height).
  static bool OnGroundArea(int id, const engine::Vector3& p) {
    const auto& corners = Ground(id)->ListCornerOfGround();
    const engine::Vector3 a = corners[0]->Position(), b = corners[2]->Position();
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.z >= std::min(a.z, b.z) &&
           p.z <= std::max(a.z, b.z);
  }

  // Puts a bot on ground `id` as if it had landed there.
  static void Land(Character* c, int id) {
    c->CurrentGroundID = id;
    c->currentGroundType = Ground(id) ? Ground(id)->GetGroundType() : GroundType::Middle;
  }

  engine::Harness h;
};

}  // namespace bot_test
