/*
 * Casts rays at colliders placed by hand and checks the object, distance, point and normal they
 * report. The Raycasts fixture lays down a floor, a solid crate and a trigger pad, and the tests
 * add to that scene or change it. They cast without stepping the simulation first, so queries must
 * see poses, sizes and layers as just written. hitName and TopAt narrow their rays to chosen
 * layers, which keeps the floor out of their answers.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

class Raycasts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    // Tops are at 0 for the floor and 1.5 for the crate and the pad, so a ray down from y = 5
    // travels 5 or 3.5.
    MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, "Ground");
    MakeBox("Crate", {0, 1, 0}, {1, 1, 1});
    MakeBox("Pad", {5, 1, 0}, {1, 1, 1}, true);
  }
  Harness h{PhysicsAssets()};
};

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  const char* mask;  // a layer name, or empty for the default layers
  QueryTriggerInteraction triggers;
  const char* expected;  // object hit, or empty for a miss
  float distance;
};

TEST_F(Raycasts, Table) {
  const float inf = std::numeric_limits<float>::infinity();
  const RayCase cases[] = {
      {"nearest first", {0, 5, 0}, {0, -1, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "Crate", 3.5f},
      {"direction of any length", {0, 5, 0}, {0, -3, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "Crate", 3.5f},
      {"mask skips a layer", {0, 5, 0}, {0, -1, 0}, inf, "Ground", QueryTriggerInteraction::UseGlobal, "Floor", 5.0f},
      {"too short", {0, 5, 0}, {0, -1, 0}, 3.0f, "", QueryTriggerInteraction::UseGlobal, "", 0},
      {"starting inside", {0, 1, 0}, {0, -1, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "Floor", 1.0f},
      {"triggers by default", {5, 5, 0}, {0, -1, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "Pad", 3.5f},
      {"triggers ignored", {5, 5, 0}, {0, -1, 0}, inf, "", QueryTriggerInteraction::Ignore, "Floor", 5.0f},
      {"no direction", {0, 5, 0}, {0, 0, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "", 0},
      {"nothing there", {0, 5, 0}, {0, 1, 0}, inf, "", QueryTriggerInteraction::UseGlobal, "", 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    LayerMask mask = *c.mask ? LayerMask::GetMask({c.mask}) : Physics::DefaultRaycastLayers();
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, mask, c.triggers);
    // An empty name means a miss. The check is fatal, so a mismatch ends the table and later rows
    // don't run.
    ASSERT_EQ(found, *c.expected != 0);
    if (!found) {
      EXPECT_FALSE(hit.collider);
      continue;
    }
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected);
    // Distance is in world units whatever the direction's length: {0, -3, 0} still gives 3.5. The
    // ray that starts at the crate's centre, y = 1, ignores the crate and reports the floor 1
    // below.
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.origin.y - c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  }
}

TEST_F(Raycasts, TheGlobalSwitchKeepsRaysOffTriggers) {
  RaycastHit hit;
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.GetTransform()->GetGameObject()->Name(), "Floor");
  // Collide on a single query outranks the global switch, which is still off.
  ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit, 10, Physics::DefaultRaycastLayers(),
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.GetTransform()->GetGameObject()->Name(), "Pad");
}

TEST_F(Raycasts, MeshesAreHitFromTheFrontOnly) {
  GameObject* roof = GameObject::Create("Roof");
  roof->GetTransform()->SetPosition({0, 3, 0});
  // Both triangles wind so that (b - a) x (c - a) points up: for 0, 1, 3 that is (0, 0, 2) x (2,
  // 0, 0) = (0, 4, 0). Reversing the index order would turn the roof's front downward.
  roof->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 3, 1, 2, 3});
  RaycastHit hit;
  // x + z = 1 keeps the ray off the diagonal the two triangles share, where x + z = 0.
  ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetGameObject(), roof);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0.5f, 2, 0.5f}, {0, 1, 0}, hit));  // its back face

  // Indices that do not fit the vertices: logged, left out, no crash.
  GameObject* broken = GameObject::Create("Broken");
  broken->GetTransform()->SetPosition({10, 3, 0});
  broken->AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 7});
  // Index 7 has no vertex among three. A reach of 3 ends at y = 2, short of the floor, so a hit
  // could only come from the mesh at y = 3.
  EXPECT_FALSE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 3.0f));
  EXPECT_TRUE(Log::Contains("MeshCollider on 'Broken'", LogLevel::Error));
}

TEST_F(Raycasts, TheHitNamesTheChildColliderOfABody) {
  GameObject* cart = GameObject::Create("Cart");
  cart->GetTransform()->SetPosition({10, 0.5f, 0});
  Rigidbody* rb = AddBody(cart, false);
  for (auto [name, z] : {std::pair{"Front", 0.0f}, std::pair{"Back", 3.0f}}) {
    // Placed in world space before parenting; the rays at x = 10 rely on SetParent keeping that
    // place.
    GameObject* part = MakeBox(name, {10, 0.5f, z}, {1, 1, 1});
    part->GetTransform()->SetParent(cart->GetTransform());
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 5, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Back");
  EXPECT_EQ(hit.GetRigidbody(), rb);
  ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Front");
  // A hit kept past its collider's end tests empty.
  Object::DestroyImmediate(cart);
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.GetRigidbody(), nullptr);
}

TEST_F(Raycasts, HiddenObjectsAreNotHit) {
  GameObject* crate = h.Find("Crate");
  crate->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Floor");
  crate->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Crate");
}

// Queries share one look at the poses while nothing changes; whatever changes between two
// of them in the same frame (a move of the object or of its parent, a new size, a new
// layer, a new collider) is seen by the second.
TEST_F(Raycasts, WhatChangesBetweenTwoQueriesOfAFrameIsSeen) {
  GameObject* crate = h.Find("Crate");
  RaycastHit hit;
  // Asks only the Default layer unless told otherwise, so the floor on Ground doesn't answer and
  // an empty string means nothing was met. Distance checks read the shared hit, so each has to
  // follow its own query directly.
  auto hitName = [&](Vector3 from, LayerMask mask = LayerMask::GetMask({"Default"})) {
    return Physics::Raycast(from, {0, -1, 0}, hit, 20, mask) ? hit.collider->GetGameObject()->Name() : std::string();
  };
  ASSERT_EQ(hitName({0, 5, 0}), "Crate");
  ASSERT_EQ(hitName({0, 5, 0}), "Crate");  // nothing moved: the same answer
  crate->GetTransform()->SetPosition({10, 1, 0});
  EXPECT_EQ(hitName({0, 5, 0}), "");
  EXPECT_EQ(hitName({10, 5, 0}), "Crate");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

  GameObject* holder = GameObject::Create("Holder");
  crate->GetTransform()->SetParent(holder->GetTransform(), true);
  EXPECT_EQ(hitName({10, 5, 0}), "Crate");
  holder->GetTransform()->SetPosition({0, 0, 6});  // the parent carries the crate along
  EXPECT_EQ(hitName({10, 5, 0}), "");
  EXPECT_EQ(hitName({10, 5, 6}), "Crate");

  // Height 3 about y = 1 puts the top at 2.5, which is 2.5 below the ray's start.
  crate->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
  EXPECT_EQ(hitName({10, 5, 6}), "Crate");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

  crate->SetLayer(LayerMask::NameToLayer("Water"));
  EXPECT_EQ(hitName({10, 5, 6}), "");
  EXPECT_EQ(hitName({10, 5, 6}, LayerMask::GetMask({"Water"})), "Crate");

  MakeBox("Lid", {10, 3, 6}, {1, 1, 1});
  // The crate is on Water by now, so this Default query would come back empty if the new box went
  // unseen.
  EXPECT_EQ(hitName({10, 5, 6}), "Lid");
}

// Where a ray straight down from height 10 meets the collider on `go`, or -1.
float TopAt(GameObject* go, float x, float z) {
  RaycastHit hit;
  LayerMask mask = LayerMask::GetMask({"Water"});
  // The object stays on Water after the call; the ray asks for that layer alone and so passes
  // everything on the others.
  go->SetLayer(LayerMask::NameToLayer("Water"));
  return Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20, mask) ? 10 - hit.distance : -1;
}

TEST_F(Raycasts, TheObjectsScaleApplies) {
  GameObject* slab = MakeBox("Slab", {0, 0, 20}, {1, 1, 1});
  slab->GetTransform()->SetLocalScale({2, 1, 4});
  // Scaled to 2 x 1 x 4, the slab reaches x = -1 to 1 and z = 18 to 22; the probes fall 0.1 inside
  // and outside an edge.
  EXPECT_NEAR(TopAt(slab, 0.9f, 20), 0.5f, 1e-3f);
  EXPECT_EQ(TopAt(slab, 1.1f, 20), -1);
  EXPECT_NEAR(TopAt(slab, 0, 21.9f), 0.5f, 1e-3f);
  EXPECT_EQ(TopAt(slab, 0, 22.1f), -1);

  // A parent's scale counts too, and a change shows at once.
  GameObject* holder = GameObject::Create("Holder");
  holder->GetTransform()->SetPosition({0, 0, 40});
  GameObject* ball = MakeSphere("Ball", {0, 0, 40}, 0.5f);
  // Ball and holder share a centre, so scaling the holder changes the radius and not the place.
  ball->GetTransform()->SetParent(holder->GetTransform());
  for (float s : {1.0f, 1.5f, 2.25f, 0.5f}) {
    holder->GetTransform()->SetLocalScale(Vector3(s));
    EXPECT_NEAR(TopAt(ball, 0, 40), 0.5f * s, 1e-3f) << s;
  }

  // The capsule: its direction's scale on the height, the larger other one on the radius.
  GameObject* log = GameObject::Create("Log");
  log->GetTransform()->SetPosition({0, 0, 60});
  log->GetTransform()->SetLocalScale({1, 3, 2});
  auto* capsule = log->AddComponent<CapsuleCollider>();
  // Direction 2 runs along z: height 4 x 2 = 8, radius 0.5 x max(1, 3) = 1.5, cap centres at 8 / 2
  // - 1.5 = 2.5.
  capsule->SetDirection(2);
  capsule->SetHeight(4);
  EXPECT_NEAR(TopAt(log, 0, 60), 1.5f, 1e-3f);     // radius 0.5 x 3
  EXPECT_NEAR(TopAt(log, 0, 62.4f), 1.5f, 1e-3f);  // the cap centres sit 2.5 from the middle
  EXPECT_EQ(TopAt(log, 0, 64.1f), -1);             // 8 long end to end
}

TEST_F(Raycasts, DegenerateSizesAreClampedNotHandedOn) {
  GameObject* flat = MakeBox("Flat", {0, 0, 80}, {0, -1, 2});
  // Clamped, not made positive: the absolute value of -1 would put this top at 0.5, and a radius
  // of 3 would put the next one at 3.
  EXPECT_NEAR(TopAt(flat, 0, 80), ColliderShape::kMinSize, 2e-3f);
  GameObject* dot = MakeSphere("Dot", {0, 0, 90}, -3);
  EXPECT_NEAR(TopAt(dot, 0, 90), ColliderShape::kMinSize, 2e-3f);
  GameObject* squashed = MakeSphere("Squashed", {0, 0, 100}, 1);
  squashed->GetTransform()->SetLocalScale({0, 0, 0});
  EXPECT_NEAR(TopAt(squashed, 0, 100), ColliderShape::kMinSize, 2e-3f);
  // A body with such parts still steps.
  AddBody(squashed, false, true);
  h.StepSeconds(0.2);
  // Nothing lies below at z = 100, so it falls; a NaN position would fail this comparison too.
  EXPECT_LT(squashed->GetTransform()->Position().y, 0.0f);
}

}  // namespace
