/*
 * Checks how a MiniPool reuses, grows, collects and releases its copies. The fixture fills the
 * pool with two idle copies under one parent, so that parent's child count tells reuse (unchanged)
 * from growth (one more). Each test then spawns and collects from that same start.
 */
#include <gtest/gtest.h>

#include "TestUnit.h"
#include "_InGame/Import/_Pool/Pool/MiniPool.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

struct MiniPoolFixture : ::testing::Test {
  Harness h{PoolAssets()};
  TestUnit* model = nullptr;
  Transform* parent = nullptr;
  MiniPool<TestUnit> pool;

  void SetUp() override {
    ASSERT_TRUE(h.LoadScene("Empty"));
    model = GameObject::Create("Model")->AddComponent<TestUnit>();
    parent = GameObject::Create("Parent")->GetTransform();
    pool.OnInit(model, 2, parent);
  }
  static bool Active(TestUnit* u) { return u->GetGameObject()->ActiveSelf(); }
};

TEST_F(MiniPoolFixture, ReusesIdleCopiesAndPlacesThemBeforeTheyWake) {
  ASSERT_EQ(parent->ChildCount(), 2);
  for (Transform* t : parent->Children()) EXPECT_FALSE(t->GetGameObject()->ActiveSelf());

  TestUnit* a = pool.Spawn(Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(a->enabledAt, Vector3(5, 0, 0));
  TestUnit* b = pool.Spawn();
  EXPECT_EQ(parent->ChildCount(), 2);
  TestUnit* c = pool.Spawn(Vector3(0, 0, 7), Quaternion(1, 0, 0, 0));  // the pool ran dry
  EXPECT_EQ(parent->ChildCount(), 3);
  EXPECT_EQ(c->enabledAt, Vector3(0, 0, 7));

  pool.Collect();
  EXPECT_FALSE(Active(a) || Active(b) || Active(c));
  // The copy made when the pool ran dry was queued by Collect too, so three spawns fit the three
  // existing copies.
  for (int i = 0; i < 3; ++i) pool.Spawn();
  EXPECT_EQ(parent->ChildCount(), 3);

  pool.Release();
  // The count is read a frame later, so the copies need not be gone when Release returns.
  h.Step();
  EXPECT_EQ(parent->ChildCount(), 0);
  EXPECT_TRUE(model->IsAlive());
}

TEST_F(MiniPoolFixture, CollectEndsWhenACopyInUseWasHiddenElsewhere) {
  TestUnit* a = pool.Spawn();
  TestUnit* b = pool.Spawn();
  a->GetGameObject()->SetActive(false);
  pool.Collect();
  EXPECT_FALSE(Active(b));
  // The hidden copy was not queued; b and a new copy come next.
  EXPECT_EQ(pool.Spawn(), b);
  // Only b was idle, so this spawn has to grow the pool: 2 + 1 = 3 children.
  TestUnit* fresh = pool.Spawn();
  EXPECT_NE(fresh, a);
  EXPECT_EQ(parent->ChildCount(), 3);
}

TEST_F(MiniPoolFixture, CopiesThatWentWithTheirSceneAreNotUsed) {
  // Only the model outlives the load; the queued copies and their parent go, so `parent` must not
  // be used afterwards.
  Object::DontDestroyOnLoad(model->GetGameObject());
  ASSERT_TRUE(h.LoadScene("Empty"));
  TestUnit* unit = pool.Spawn();
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->IsAlive());
  EXPECT_TRUE(Active(unit));
  pool.Collect();
  EXPECT_FALSE(Active(unit));
}

}  // namespace
