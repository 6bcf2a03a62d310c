#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Conventions, EulerAnglesAreLeftHandedDegrees) {
  // Yaw turns forward toward +X; a positive pitch tilts the view down.
  ExpectNear(quat::Euler(0, 90, 0) * vec3::forward, vec3::right);
  ExpectNear(quat::Euler(90, 0, 0) * vec3::forward, vec3::down);
  ExpectNear(quat::Euler(0, 0, 90) * vec3::right, vec3::up);
  struct Case {
    Vector3 euler;
  } cases[] = {{{10, 20, 30}}, {{45, 180, 0}}, {{350, 10, 270}}, {{0, 359, 0}}};
  for (const auto& c : cases) {
    Vector3 back = quat::EulerAngles(quat::Euler(c.euler));
    EXPECT_NEAR(quat::Angle(quat::Euler(back), quat::Euler(c.euler)), 0.0f, 1e-2f);
  }
  ExpectNear(quat::EulerAngles(quat::Euler(-10, 0, 0)), {350, 0, 0}, 1e-3f);
  ExpectNear(quat::LookRotation(vec3::right) * vec3::forward, vec3::right);
}

TEST(Transforms, HierarchyMaths) {
  Harness h;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent->GetTransform());
  Transform* p = parent->GetTransform();
  Transform* c = child->GetTransform();
  p->SetPosition({10, 0, 0});
  p->SetEulerAngles({0, 90, 0});
  p->SetLocalScale(Vector3(2.0f));
  c->SetLocalPosition({0, 0, 1});
  ExpectNear(c->Position(), {12, 0, 0});
  ExpectNear(c->Forward(), vec3::right);
  ExpectNear(p->InverseTransformPoint(c->Position()), {0, 0, 1});
  ExpectNear(c->LossyScale(), Vector3(2.0f));

  // Re-parenting keeps the world pose unless told otherwise.
  c->SetParent(nullptr);
  ExpectNear(c->Position(), {12, 0, 0});
  ExpectNear(c->LocalScale(), Vector3(2.0f));
  c->SetParent(p, false);
  ExpectNear(c->LocalPosition(), {12, 0, 0});
  EXPECT_EQ(p->Find("C"), c);
  EXPECT_EQ(c->Path(), "P/C");

  c->SetParent(nullptr, true);
  c->SetPosition({0, 0, 0});
  c->LookAt(Vector3(0, 0, -5));
  ExpectNear(c->Forward(), vec3::back);
}

// The pose stamp is what the physics world and the renderers' bounds trust to skip a
// pose that did not move: every change, the parent's included, must show in it, and a
// set that changes nothing must not.
TEST(Transforms, PoseStampsShowEveryMoveAndOnlyMoves) {
  Harness h;
  struct Case {
    const char* name;
    std::function<void(Transform* parent, Transform* child)> change;
    bool moves;
  };
  const Case cases[] = {
      {"the child moves",
       [](Transform*, Transform* c) {
         c->SetLocalPosition({1, 2, 4});
       },
       true},
      {"the parent moves",
       [](Transform* p, Transform*) {
         p->SetPosition({0, 1, 0});
       },
       true},
      {"the parent turns",
       [](Transform* p, Transform*) {
         p->SetEulerAngles({0, 90, 0});
       },
       true},
      {"the parent grows",
       [](Transform* p, Transform*) {
         p->SetLocalScale({2, 2, 2});
       },
       true},
      {"the child is put under another object",
       [](Transform*, Transform* c) { c->SetParent(GameObject::Create("Other")->GetTransform()); }, true},
      {"the child's own values are set again",
       [](Transform*, Transform* c) {
         c->SetLocalPosition(c->LocalPosition());
         c->SetLocalRotation(c->LocalRotation());
         c->SetLocalScale(c->LocalScale());
       },
       false},
      {"the parent's position is set to where it is",
       [](Transform* p, Transform*) {
         p->SetLocalPosition({5, 0, 0});
       },
       false},
      {"a zero coordinate changes its sign",
       [](Transform*, Transform* c) {
         c->SetLocalPosition({1, 2, -0.0f});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* parent = GameObject::Create("Parent")->GetTransform();
    Transform* child = GameObject::Create("Child", parent)->GetTransform();
    parent->SetLocalPosition({5, 0, 0});
    child->SetLocalPosition({1, 2, 0});
    const Vector3 before = child->Position();  // the stamp is read after the pose
    const uint64_t stamp = child->PoseStamp();
    c.change(parent, child);
    EXPECT_EQ(child->PoseStamp() != stamp, c.moves);
    if (!c.moves) EXPECT_EQ(child->Position(), before);
  }
}

// World matrices and world rotations are made apart, each when asked for: a rotation
// made alone must still go stale when the parent turns next.
TEST(Transforms, ARotationReadWithoutItsMatrixFollowsTheParentsNextTurn) {
  Harness h;
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  Transform* child = GameObject::Create("Child", parent)->GetTransform();
  parent->SetEulerAngles({0, 90, 0});
  child->SetLocalPosition({0, 0, 1});
  ExpectNear(child->Forward(), vec3::right);  // the rotation only: the matrix stays stale
  parent->SetEulerAngles({0, 180, 0});
  ExpectNear(child->Forward(), vec3::back);
  ExpectNear(child->Position(), {0, 0, -1});
}

TEST(RandomDraws, RangesAndSeeds) {
  Random::InitState(7);
  std::vector<int> first;
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // the upper end of an integer range is excluded
    sawLow = sawLow || v == 0;
    if (i < 10) first.push_back(v);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Random::Range(0, 3), first[i]);
    Random::Range(-1.0f, 1.0f);
  }
}

}  // namespace
