/*
 * Exercises the static unit pool through whole scenes: a test builds a harness, loads a scene,
 * fetches a unit template from the asset database and then spawns, despawns, releases or collects
 * units. Results are read from the transform hierarchy, the active flags, the set of active units
 * and the log. "Empty" makes the pool build what it needs on demand, while "PoolScene" brings
 * holders with preloaded copies. Pool state can outlive a scene load, and one test depends on
 * that.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestUnit.h"
#include "_InGame/Import/_Pool/Pool/SimplePool.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

// Gives the component on the loaded template itself, not on a copy, so it serves as the key for
// pool calls. A failed load or a template without a TestUnit gives null, and the error text is
// dropped.
TestUnit* Template(const std::string& path) {
  std::string error;
  GameObject* root = AssetDatabase::Current()->LoadTemplate(path, error);
  return root ? root->GetComponent<TestUnit>() : nullptr;
}

TEST(SimplePool, SpawnWithoutAPoolMakesOneUnderTheRoot) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  TestUnit* model = Template("templates/Unit");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->poolType, PoolType::None);

  auto* unit = SimplePool::Spawn<TestUnit>(model);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->GetGameObject()->ActiveSelf());
  EXPECT_EQ(unit->TF(), unit->GetTransform());
  Transform* holder = unit->TF()->Parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetGameObject()->Name(), "Unit");
  EXPECT_EQ(holder->Parent(), SimplePool::Root());
  EXPECT_EQ(SimplePool::Root()->GetGameObject()->Name(), "Pool");
  // The one preloaded copy is the one handed out.
  EXPECT_EQ(holder->ChildCount(), 1);
  const SimplePool::UnitSet* active = SimplePool::GetAllUnitIsActive(model);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->size(), 1u);
  EXPECT_TRUE(active->count(Ref<GameUnit>(unit)));

  // The pool belongs to the type: another template of it still gets copies of the first.
  GameUnit* other = SimplePool::Spawn(Template("templates/OtherUnit"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetGameObject()->Name(), "Unit(Clone)");
  EXPECT_EQ(unit->hooks, 0);  // pools never call the units' hooks
}

TEST(SimplePool, ControlerPreloadsIdleCopiesAndSkipsAnEmptyRow) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("PoolScene"));
  EXPECT_TRUE(Log::Contains("EmptyRow : IS EMPTY!!!", LogLevel::Error));
  Transform* holder = h.Find("Holder")->GetTransform();
  ASSERT_EQ(holder->ChildCount(), 3);
  for (Transform* copy : holder->Children()) EXPECT_FALSE(copy->GetGameObject()->ActiveSelf());
  TestUnit* model = Template("templates/Unit");
  // An empty set, not null: the pool exists and tracks its units, but none is in use yet.
  EXPECT_TRUE(SimplePool::GetAllUnitIsActive(model)->empty());
  // The row after the empty one was still loaded.
  EXPECT_EQ(h.Find("TrackedNot")->GetTransform()->ChildCount(), 2);

  std::set<GameUnit*> taken;
  // The set drops repeats, so a size of 3 proves that three different units were handed out.
  for (int i = 0; i < 3; ++i) taken.insert(SimplePool::Spawn(model));
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(holder->ChildCount(), 3);  // no new object until the pool runs dry
  // The three preloaded copies are all in use, so this call has to add a fourth object under the
  // holder.
  auto* fourth = SimplePool::Spawn<TestUnit>(model, Vector3(4, 0, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(holder->ChildCount(), 4);
  EXPECT_EQ(fourth->TF()->Position(), Vector3(4, 0, 0));

  // A pool that does not track its units has no active set, and Collect leaves them be.
  GameUnit* bot = SimplePool::Spawn(SimplePool::GetModelByType(PoolType::Bot));
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->TF()->Parent(), h.Find("TrackedNot")->GetTransform());
  EXPECT_EQ(SimplePool::GetAllUnitIsActive(PoolType::Bot), nullptr);
  SimplePool::CollectAll();
  EXPECT_TRUE(bot->GetGameObject()->ActiveSelf());
  for (GameUnit* u : taken) EXPECT_FALSE(u->GetGameObject()->ActiveSelf());
}

TEST(SimplePool, UnitSpawnedUnderAParentGoesBackUnderItsHolder) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("PoolScene"));
  TestUnit* model = Template("templates/Unit");
  Transform* holder = h.Find("Holder")->GetTransform();
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  // Only the position is changed, so the parent adds a plain offset of 10 on x.
  parent->SetPosition(Vector3(10, 0, 0));

  auto* unit = SimplePool::Spawn<TestUnit>(model, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0), parent);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->TF()->Parent(), parent);
  // The spawn position counts as local to the parent: x is 1 + 10 = 11, while y and z stay 2 and
  // 3.
  EXPECT_EQ(unit->TF()->Position(), Vector3(11, 2, 3));
  EXPECT_EQ(unit->TF()->LocalScale(), vec3::one);

  SimplePool::Despawn(unit);
  EXPECT_EQ(unit->TF()->Parent(), holder);
  EXPECT_FALSE(unit->GetGameObject()->ActiveSelf());
  SimplePool::Despawn(unit);  // already idle: not queued a second time
  std::set<GameUnit*> taken;
  // The holder began with three copies and the despawned unit is back, so three are idle and the
  // fourth spawn makes a new one. Had the second Despawn queued the unit again, it would come out
  // twice and the set would hold only 3.
  for (int i = 0; i < 4; ++i) taken.insert(SimplePool::Spawn(model));
  EXPECT_EQ(taken.size(), 4u);

  // Without a pose, the template's own local pose under the parent.
  auto* posed = SimplePool::Spawn<TestUnit>(model, parent);
  EXPECT_EQ(posed->TF()->LocalPosition(), Vector3(0, 0, 2));
  EXPECT_NEAR(posed->TF()->LocalEulerAngles().y, 90.0f, 1e-3);
}

TEST(SimplePool, ReleaseDestroysIdleUnitsOnly) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("PoolScene"));
  TestUnit* model = Template("templates/Unit");
  Transform* holder = h.Find("Holder")->GetTransform();
  // Leaves one of the three preloaded copies in use and two idle.
  GameUnit* inUse = SimplePool::Spawn(model);
  SimplePool::Release(model);
  EXPECT_TRUE(inUse->IsAlive());
  EXPECT_TRUE(inUse->GetGameObject()->ActiveSelf());
  int withUnit = 0;
  // Each comparison adds 0 or 1, so this counts the children that still carry a TestUnit.
  for (Transform* t : holder->Children()) withUnit += t->GetGameObject()->GetComponent<TestUnit>() != nullptr;
  EXPECT_EQ(holder->ChildCount(), 3);  // the objects stay, without their units
  EXPECT_EQ(withUnit, 1);

  // Release left nothing idle to reuse, so this spawn adds a new object: 3 children become 4.
  GameUnit* next = SimplePool::Spawn(model);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, inUse);
  EXPECT_EQ(holder->ChildCount(), 4);
  EXPECT_EQ(SimplePool::GetAllUnitIsActive(model)->size(), 2u);
}

TEST(SimplePool, TypeTemplatesComeFromTheResourceFolder) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  auto* bot = SimplePool::Spawn<TestUnit>(PoolType::Bot);
  ASSERT_NE(bot, nullptr);
  EXPECT_EQ(bot->GetGameObject()->Name(), "PoolBot(Clone)");
  EXPECT_EQ(bot->poolType, PoolType::Bot);
  EXPECT_EQ(SimplePool::GetModelByType(PoolType::Bot)->GetGameObject()->Name(), "PoolBot");

  // The cast makes a type value without a template. Spawn then returns null and logs an error.
  EXPECT_EQ(SimplePool::Spawn<TestUnit>(static_cast<PoolType>(9)), nullptr);
  EXPECT_TRUE(Log::Contains("no template of pool type 9", LogLevel::Error));
}

TEST(SimplePool, PoolLeftByAnUnloadedSceneIsMadeAnew) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("PoolScene"));
  TestUnit* model = Template("templates/Unit");
  // A Ref turns false once its object is destroyed, so it can still be tested after the scene
  // change, unlike a raw pointer.
  Ref<GameUnit> inUse = SimplePool::Spawn(model);
  h.Step();
  ASSERT_TRUE(h.LoadScene("Empty"));  // the holder and every copy go with the scene
  h.Step();
  EXPECT_FALSE(inUse);
  // The pool's only spawned unit is already gone here, so collecting has to cope with a destroyed
  // unit.
  SimplePool::CollectAll();
  EXPECT_TRUE(SimplePool::GetAllUnitIsActive(model)->empty());

  GameUnit* unit = SimplePool::Spawn(model);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->GetGameObject()->ActiveSelf());
  // The scene's own holder no longer exists, so the new one hangs under the pool root, as for a
  // pool made on demand.
  EXPECT_EQ(unit->TF()->Parent()->Parent(), SimplePool::Root());
  EXPECT_TRUE(Log::Contains("lost its template or holder"));
}

TEST(SimplePool, DespawnOfAUnitWithoutAPoolDestroysIt) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  GameObject* loose = GameObject::Create("Loose");
  auto* unit = loose->AddComponent<TestUnit>();
  // No pool has been made for this type value, so Despawn has nowhere to return the unit.
  unit->poolType = static_cast<PoolType>(5);
  Ref<GameObject> ref = loose;
  SimplePool::Despawn(unit);
  EXPECT_TRUE(ref);  // at the end of the frame
  h.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
