/*
 * Checks position queries, walking agents, obstacles and settings against navigation meshes baked
 * from small test scenes. Most tests load the two platforms, send the walker to a destination and
 * step the harness until it arrives or a time limit passes. The NavMesh queries and
 * NavWorld::Current carry no scene argument and answer for the scene loaded last, so a scene must
 * be loaded before anything is asked. Obstacles and new bakes change that shared mesh under agents
 * that are already on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavWorld.h"

using namespace engine;

namespace {

// Two 10 x 10 platforms along +z (centred at z 0 and z 20, tops at y 0) joined by a
// 3-wide "RoadBridge" strip, agents of radius 0.5; see tests/data/physics.
HarnessOptions NavAssets() {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/physics/assets";
  return o;
}

// Distance over the ground only. Height is left out because the baked surface may lie a little off
// y 0; tests that care about it allow 0.15.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("TwoPlatforms"));
    walker = h.Find<NavMeshAgent>("Walker");
    ASSERT_NE(walker, nullptr);
  }
  Vector3 At(NavMeshAgent* a) const { return a->GetTransform()->Position(); }
  Harness h{NavAssets()};
  // Belongs to the scene SetUp loads; after another LoadScene it has to be looked up again.
  NavMeshAgent* walker = nullptr;
};

TEST_F(Navigation, SamplePositionFindsTheBakedSurfaceOnly) {
  // A mask has one bit per area index, so Bridge with index 3 becomes 1 << 3 = 8.
  const int all = NavMesh::AllAreas, walkable = 1 << NavMesh::GetAreaFromName("Walkable");
  const int bridge = 1 << NavMesh::GetAreaFromName("Bridge");
  ASSERT_EQ(NavMesh::GetAreaFromName("Bridge"), 3);
  // Distances are measured from the query point to the mesh, not to the visible ground. The strip
  // reaches x 1.5 and its mesh about 1.0, so a point at x 4 is some 3 units off and a reach of 1
  // misses it. areaBit is ignored for a case that expects no hit.
  struct Case {
    const char* name;
    Vector3 at;
    float maxDistance;
    int mask;
    bool found;
    int areaBit;
  } cases[] = {
      {"on a platform", {0, 0, 0}, 0.5f, all, true, walkable},
      {"above it", {1, 1.2f, 1}, 1.5f, all, true, walkable},
      {"on the strip, its own area", {0, 0, 10}, 0.5f, all, true, bridge},
      {"the strip outside the mask", {0, 0, 10}, 0.5f, walkable, false, 0},
      {"beside the strip", {4, 0, 10}, 1.0f, all, false, 0},
      {"a layer not baked", {3, 0, 0}, 0.3f, all, true, walkable},
      {"a body's collider not baked", {0, 5.5f, 25}, 0.3f, all, false, 0},
      {"the edge is kept a radius away", {4.9f, 0, 0}, 0.2f, all, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.maxDistance, c.mask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_EQ(hit.mask, c.areaBit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_LE(hit.distance, c.maxDistance);
  }
  NavMeshHit hit;
  // The platform ends at x 5 and its mesh a radius earlier, at 4.5. From 4.9 that is 0.4 away:
  // beyond the 0.2 reach in the table, within the 1.0 used here.
  ASSERT_TRUE(NavMesh::SamplePosition({4.9f, 0, 0}, hit, 1.0f, all));
  EXPECT_NEAR(hit.position.x, 4.5f, 0.3f);
}

TEST_F(Navigation, AnAgentCrossesTheStripToTheOtherPlatform) {
  EXPECT_TRUE(walker->IsOnNavMesh());
  const Quaternion facing = walker->GetTransform()->Rotation();
  const Vector3 target(1, 0, 22);
  ASSERT_TRUE(walker->SetDestination(target));
  float widest = 0, fastest = 0;
  // The condition runs as the walk goes on, so it also records the widest and fastest values on
  // the way.
  const bool arrived = h.StepUntil(
      [&] {
        Vector3 p = At(walker);
        // The platforms end at z 5 and z 15, so this window sees the strip alone.
        if (p.z > 6 && p.z < 14) widest = std::max(widest, std::abs(p.x));
        fastest = std::max(fastest, glm::length(walker->Velocity()));
        return Flat(p, target) < 0.3f;
      },
      15.0);
  EXPECT_TRUE(arrived);
  EXPECT_LT(widest, 1.0f);  // on the strip, a radius inside its edges
  EXPECT_NEAR(fastest, 4.0f, 0.2f);
  EXPECT_TRUE(walker->HasPath());
  EXPECT_LT(walker->RemainingDistance(), 0.5f);
  EXPECT_NEAR(Flat(walker->Destination(), target), 0.0f, 1e-3f);
  EXPECT_EQ(walker->GetTransform()->Rotation(), facing);  // agents never turn their object
}

TEST_F(Navigation, AnAreaMaskKeepsAnAgentOffTheBridge) {
  auto* dog = h.Find<NavMeshAgent>("Dog");
  // Accepted because the target itself is on ground the dog may use, even though its mask leaves
  // no way there.
  ASSERT_TRUE(dog->SetDestination({0, 0, 0}));
  h.StepSeconds(8.0);
  // The far platform begins at z 15, so the dog should come to rest around there.
  EXPECT_GT(At(dog).z, 14.0f);  // waits at the end of its own ground
  EXPECT_LT(At(dog).z, 16.0f);
}

TEST_F(Navigation, DestinationsAreProjectedOntoTheMeshOrRefused) {
  EXPECT_FALSE(walker->SetDestination({50, 0, 50}));
  EXPECT_FALSE(walker->HasPath());
  // The height is dropped onto the surface while z stays as asked.
  ASSERT_TRUE(walker->SetDestination({0, 1.5f, 2}));
  EXPECT_NEAR(walker->Destination().y, 0.0f, 0.15f);
  EXPECT_NEAR(walker->Destination().z, 2.0f, 1e-3f);
  h.Step();
  // The path may be ready after one frame or still being worked out; either shows the request was
  // taken.
  EXPECT_TRUE(walker->HasPath() || walker->PathPending());
  // A refused target leaves the path as it was.
  EXPECT_FALSE(walker->SetDestination({-50, 0, 0}));
  EXPECT_NEAR(walker->Destination().z, 2.0f, 1e-3f);
}

TEST_F(Navigation, WarpAndTransformMovesPutTheAgentElsewhere) {
  ASSERT_TRUE(walker->SetDestination({0, 0, 3}));
  h.StepSeconds(0.5);
  // Set by game code: a jump places it anew and it heads on for its destination.
  walker->GetTransform()->SetPosition({-3, 0, 20});
  h.Step();
  // One frame at speed 4 covers about 0.07, so 0.2 allows for the first step towards the
  // destination but not for a return to the old place.
  EXPECT_LT(Flat(At(walker), {-3, 0, 20}), 0.2f);
  EXPECT_TRUE(h.StepUntil([&] { return Flat(At(walker), {0, 0, 3}) < 0.3f; }, 12.0));

  // A small step slides it along the mesh.
  walker->GetTransform()->SetPosition(At(walker) + Vector3(0.3f, 0, 0));
  h.Step();
  EXPECT_GT(At(walker).x, 0.2f);

  // Warp drops the path.
  EXPECT_FALSE(walker->Warp({100, 0, 0}));
  ASSERT_TRUE(walker->Warp({2, 0.5f, 20}));
  EXPECT_NEAR(At(walker).y, 0.0f, 0.15f);
  EXPECT_FALSE(walker->HasPath());
  // Half a second without movement shows that the old destination is really forgotten.
  h.StepSeconds(0.5);
  EXPECT_LT(Flat(At(walker), {2, 0, 20}), 0.05f);
}

TEST_F(Navigation, AStoppedAgentHaltsAtOnceAndGoesOnWhenReleased) {
  ASSERT_TRUE(walker->SetDestination({0, 0, 22}));
  h.StepSeconds(2.0);
  // Makes sure the walker is near its full speed of 4, otherwise the halt below would prove
  // nothing.
  ASSERT_GT(glm::length(walker->Velocity()), 3.0f);
  walker->SetIsStopped(true);
  h.Step();
  const Vector3 held = At(walker);
  // One frame is enough: a stopped agent does not brake gradually.
  EXPECT_LT(glm::length(walker->Velocity()), 1e-4f);
  h.StepSeconds(1.0);
  EXPECT_LT(Flat(At(walker), held), 0.01f);
  // Stopping keeps the path, so releasing the agent needs no new SetDestination.
  EXPECT_TRUE(walker->HasPath());
  walker->SetIsStopped(false);
  EXPECT_TRUE(h.StepUntil([&] { return Flat(At(walker), {0, 0, 22}) < 0.3f; }, 10.0));
}

TEST_F(Navigation, TheStoppingDistanceEndsTheWalkShortOfTheTarget) {
  walker->SetStoppingDistance(2.0f);
  ASSERT_TRUE(walker->SetDestination({0, 0, 4}));
  h.StepSeconds(5.0);
  // The walker should rest about 2 units from the target, with 0.6 to spare either way.
  EXPECT_NEAR(Flat(At(walker), {0, 0, 4}), 2.0f, 0.6f);
  EXPECT_LT(glm::length(walker->Velocity()), 0.05f);
}

TEST_F(Navigation, SwitchedOnAgainAnAgentStandsWhereItsTransformIs) {
  walker->SetEnabled(false);
  EXPECT_FALSE(walker->IsOnNavMesh());
  // A disabled agent is off the mesh, so it refuses even a target that lies on it.
  EXPECT_FALSE(walker->SetDestination({0, 0, 0}));
  walker->GetTransform()->SetPosition({2, 2.5f, 18});  // in the air above the far platform
  h.Step();
  walker->SetEnabled(true);
  // Checked before any step: switching on is itself what puts the agent back on the mesh and
  // lowers it to the ground.
  EXPECT_TRUE(walker->IsOnNavMesh());
  EXPECT_NEAR(At(walker).y, 0.0f, 0.15f);
  EXPECT_LT(Flat(At(walker), {2, 0, 18}), 0.01f);
  EXPECT_TRUE(walker->SetDestination({0, 0, 0}));
}

TEST_F(Navigation, ReloadingASceneReusesItsBake) {
  NavWorld* nav = NavWorld::Current();
  // Read before the loads below, since each bake changes the answer.
  EXPECT_FALSE(nav->LastBakeReused());
  // The scene in between has no navigation, so the mesh goes away while the stored bake must
  // survive.
  ASSERT_TRUE(h.LoadScene("NoNavigation"));
  EXPECT_FALSE(NavMesh::IsBaked());
  ASSERT_TRUE(h.LoadScene("TwoPlatforms"));
  EXPECT_TRUE(nav->LastBakeReused());
  EXPECT_TRUE(NavMesh::IsBaked());
  NavMeshHit hit;
  // A reused bake has to answer queries and carry agents like a new one.
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_TRUE(h.Find<NavMeshAgent>("Walker")->IsOnNavMesh());
}

TEST_F(Navigation, ABakeThatCannotBeMadeIsReportedAndLeavesNoMesh) {
  Scene* scene = SceneManager::GetActiveScene();
  // With cells of 0.01, 255 of them span just 2.55 units, and the bake is refused for passing that
  // limit.
  scene->SetSettings(nlohmann::json::parse(R"({"navigation": {"cellSize": 0.01, "tileSize": 200}})"));
  EXPECT_FALSE(NavWorld::Current()->BakeScene(*scene));
  EXPECT_TRUE(Log::Contains("exceeds 255 cells", LogLevel::Error));
  // The earlier good mesh is dropped as well, so nothing goes on using a mesh that does not match
  // the settings.
  EXPECT_FALSE(NavMesh::IsBaked());
  EXPECT_FALSE(walker->IsOnNavMesh());
  EXPECT_FALSE(walker->SetDestination({0, 0, 0}));
  h.StepSeconds(0.2);  // the frame goes on without a mesh
  // A good bake puts the agent back on.
  scene->SetSettings(nlohmann::json::parse(R"({"navigation": {"walkableLayers": ["Ground"]}})"));
  ASSERT_TRUE(NavWorld::Current()->BakeScene(*scene));
  // The same agent is placed again by the bake itself, with no scene load or step.
  EXPECT_TRUE(walker->IsOnNavMesh());
}

TEST(NavigationObstacles, AGateBlocksTheStripWhilePresent) {
  Harness h(NavAssets());
  ASSERT_TRUE(h.LoadScene("Gated"));
  auto* walker = h.Find<NavMeshAgent>("Walker");
  auto* gate = h.Find<NavMeshObstacle>("Gate");
  NavMeshHit hit;
  // The gate cuts its hole at z 10, right across the strip.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  // Accepted although the gate is in the way, since the target itself is on the mesh.
  ASSERT_TRUE(walker->SetDestination({0, 0, 22}));
  h.StepSeconds(8.0);
  EXPECT_LT(walker->GetTransform()->Position().z, 10.0f);  // stuck before the gate

  // The gate opens: the mesh comes back and the walker goes through.
  gate->SetEnabled(false);
  // No step in between: switching an obstacle off or on changes the mesh at once.
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_TRUE(h.StepUntil([&] { return Flat(walker->GetTransform()->Position(), {0, 0, 22}) < 0.3f; }, 12.0));

  // Shut again, then moved out of the way: the hole follows the gate.
  gate->SetEnabled(true);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  gate->GetTransform()->SetPosition({0, 0.5f, 13});
  // A moved obstacle gets one frame for its hole to follow.
  h.Step();
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 10}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 13}, hit, 0.5f, NavMesh::AllAreas));
  ASSERT_TRUE(walker->SetDestination({0, 0, 0}));
  h.StepSeconds(8.0);
  // The walker now comes from the far side, so being stuck means staying above z 13.
  EXPECT_GT(walker->GetTransform()->Position().z, 13.0f);
}

TEST(NavigationScenes, WithoutSettingsThereIsNoMeshAndAgentsStayPut) {
  Harness h(NavAssets());
  ASSERT_TRUE(h.LoadScene("NoNavigation"));
  EXPECT_FALSE(NavMesh::IsBaked());
  auto* walker = h.Find<NavMeshAgent>("Walker");
  EXPECT_FALSE(walker->IsOnNavMesh());
  EXPECT_FALSE(walker->SetDestination({0, 0, 0}));
  h.StepSeconds(0.5);
  // Compared exactly: without a mesh the agent must not move its object at all, not even to settle
  // it on the ground.
  EXPECT_EQ(walker->GetTransform()->Position(), Vector3(0, 0, -3));
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, NavMesh::AllAreas));
}

TEST(NavigationSettings, BadValuesAreReportedAndKeepTheirDefaults) {
  Harness h(NavAssets());  // for the project's layer names
  NavSettings s;
  std::vector<std::string> errors;
  const nlohmann::json scene = nlohmann::json::parse(R"({"navigation": {
      "agentRadius": -1, "agentHeight": 1.5, "tileSize": 5000, "walkableLayers": ["Ground", "Lava"],
      "areas": [{"name": "Ice", "cost": 3}, {"cost": 2}], "layerAreas": {"RoadBridge": "Ice", "Nowhere": "Ice"},
      "queryExtents": [1, 2]}})");
  // True means the scene has navigation settings, not that all of them are good; problems go into
  // the error list.
  ASSERT_TRUE(NavSettings::Parse(scene, s, errors));
  EXPECT_EQ(s.agentRadius, 0.5f);
  EXPECT_EQ(s.agentHeight, 1.5f);
  EXPECT_EQ(s.tileSize, 48);
  // The unknown layer is left out and the known one kept, so one bad name does not spoil the list.
  EXPECT_EQ(s.walkableLayers.value, 1u << LayerMask::NameToLayer("Ground"));
  // Ice is the first area listed here and gets index 3, and the layer named for it below points
  // there.
  EXPECT_EQ(s.AreaIndex("Ice"), 3);
  EXPECT_EQ(s.areas[3].cost, 3.0f);
  EXPECT_EQ(s.layerArea[LayerMask::NameToLayer("RoadBridge")], 3);
  EXPECT_EQ(s.queryExtents, Vector3(2, 4, 2));
  // One each for the negative radius, the tile size, the layer Lava, the area without a name, the
  // layer Nowhere and the extents with two numbers.
  EXPECT_EQ(errors.size(), 6u);
  // With no navigation block there is nothing to parse, and that alone gives false.
  EXPECT_FALSE(NavSettings::Parse(nlohmann::json::object(), s, errors));
}

}  // namespace
