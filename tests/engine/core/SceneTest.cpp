/*
 * Loads scenes, templates and data assets from the test asset folder and checks the resulting
 * objects, or the logged errors when a file is faulty. Scene changes are driven by stepping the
 * harness, and objects are then looked up by name or by path. The Recorder and Linker components
 * serve as probes: one logs its lifecycle calls, the other carries reflected fields for the loader
 * to fill.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace testing_support;

namespace {

TEST(Scenes, HeldActivationStopsAtNinetyPercent) {
  Harness h(TestAssets());
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  GameObject* keeper = GameObject::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  // Held as Ref and not as raw pointers, because a Ref tests false once its object is destroyed,
  // and both are tested after the scene change.
  Ref<GameObject> keeperRef = keeper, a = h.Find("A");

  auto op = SceneManager::LoadSceneAsync("Second");
  op->SetAllowSceneActivation(false);
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  h.Step(10);
  // Ten frames are ample for loading, so progress rests at 0.9 because activation is held, and the
  // old scene stays active meanwhile.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Lifecycle");
  op->SetAllowSceneActivation(true);
  h.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
  EXPECT_FALSE(a);         // the old scene went
  EXPECT_TRUE(keeperRef);  // the persistent object stayed
  EXPECT_NE(h.Find("SecondRoot"), nullptr);
}

TEST(Scenes, UnknownOrBrokenScenesKeepTheCurrentOne) {
  Harness h(TestAssets());
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  SceneManager::LoadScene("Nowhere");
  h.Step();
  // SceneManager::LoadScene is called here without a result to test, so the failure is looked for
  // in the log after a step.
  EXPECT_TRUE(Log::Contains("Nowhere", LogLevel::Error));
  EXPECT_FALSE(h.LoadScene("Broken"));
  EXPECT_TRUE(Log::Contains("malformed JSON", LogLevel::Error));
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Lifecycle");
  EXPECT_NE(h.Find("A"), nullptr);
}

TEST(Loader, ErrorsNameFileObjectAndField) {
  Harness h(TestAssets());
  EXPECT_FALSE(h.LoadScene("BadType"));
  const std::string prefix = "scenes/BadType.json: object 'X'";
  // One load reports all three problems of the object, so the loader goes on past the first error
  // it meets.
  EXPECT_TRUE(Log::Contains(prefix + ": unknown key \"colour\"", LogLevel::Error));
  EXPECT_TRUE(Log::Contains(prefix + ", component NoSuchComponent: unknown component type", LogLevel::Error));
  EXPECT_TRUE(Log::Contains(prefix + ", component Linker, field 'values': expected an array", LogLevel::Error));
  auto errors = AssetDatabase::Current()->CheckAll();
  // Counted by file and not by message: BadType alone logs three errors above. Another faulty file
  // among the test assets would change this number.
  EXPECT_EQ(errors.size(), 2u);  // Broken and BadType
}

TEST(Loader, FieldsReferencesTemplatesAndDataAssets) {
  Harness h(TestAssets());
  ASSERT_TRUE(h.LoadScene("Refs"));
  GameObject* holder = h.Find("Holder");
  auto* l = holder->GetComponent<Linker>();
  EXPECT_EQ(holder->Layer(), LayerMask::NameToLayer("Ground"));
  EXPECT_TRUE(holder->CompareTag("Player"));
  EXPECT_NEAR(holder->GetTransform()->EulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(l->target.Get(), h.Find("Other"));
  EXPECT_EQ(l->child.Get(), h.Find("Holder/Inner")->GetTransform());
  EXPECT_EQ(l->recorder.Get(), h.Find<Recorder>("Other"));
  EXPECT_EQ(l->values, (std::vector<int>{1, 2, 3}));
  // The tolerance is tight enough to tell 128/255, about 0.50196, from a plain 0.5.
  EXPECT_NEAR(l->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(l->mask, LayerMask::GetMask({"Ground", "RoadBridge"}));
  EXPECT_EQ(l->record.nameSceneGamePlay, "Level4");
  ASSERT_TRUE(l->prefab);
  EXPECT_TRUE(l->prefab->IsTemplate());
  ASSERT_TRUE(l->table);
  EXPECT_EQ(l->table->rows.size(), 2u);
  EXPECT_EQ(SceneManager::GetActiveScene()->Settings()["note"], "refs");

  // A template instance placed in the scene, with a field changed by the scene.
  GameObject* placed = h.Find("PlacedBall");
  ASSERT_NE(placed, nullptr);
  // The reference inside the placed instance must lead to that instance's own Core, not to the
  // template's.
  EXPECT_EQ(placed->GetComponent<Linker>()->child.Get(), h.Find("PlacedBall/Core")->GetTransform());
  EXPECT_EQ(h.Find<Recorder>("PlacedBall/Core")->label, "placed");
  EXPECT_EQ(placed->GetTransform()->Position(), Vector3(0, 0, 5));
}

TEST(Loader, InstantiatePointsInnerReferencesAtTheCopy) {
  // The call list is shared by the whole process and outlives each harness, so entries of earlier
  // tests would spoil the count at the end.
  Calls().clear();
  Harness h(TestAssets());
  ASSERT_TRUE(h.LoadScene("Refs"));
  auto* l = h.Find<Linker>("Holder");
  GameObject* a = Instantiate(l->prefab.Get());
  GameObject* b = Instantiate(l->prefab.Get(), Vector3(3, 0, 0), quat::identity);
  EXPECT_EQ(a->Name(), "Ball(Clone)");
  EXPECT_EQ(a->GetComponent<Linker>()->child->GetGameObject()->GetTransform()->Parent(), a->GetTransform());
  EXPECT_NE(a->GetComponent<Linker>()->child.Get(), b->GetComponent<Linker>()->child.Get());
  EXPECT_EQ(b->GetTransform()->Position(), Vector3(3, 0, 0));
  // References out of the copied tree stay as they were.
  Linker* copy = Instantiate(l);
  EXPECT_EQ(copy->target.Get(), h.Find("Other"));
  // Inner lies within the copied tree, so this reference moves to the copy, unlike target.
  EXPECT_EQ(copy->child->Parent(), copy->GetTransform());
  // Instantiated copies are live: they get their creation steps.
  h.Step();
  // One Start for each of the two balls. The template itself must not start, and the ball placed
  // in the scene is labelled "placed", so it is not counted.
  EXPECT_EQ(CountCalls("core:Start"), 2);
}

TEST(Loader, ResourcesLoadByPath) {
  Harness h(TestAssets());
  EXPECT_NE(Resources::Load("Popup/PopupTest"), nullptr);
  // Asking for a component type gives that component of the loaded template.
  EXPECT_EQ(Resources::Load<Recorder>("Popup/PopupTest")->label, "popup");
  EXPECT_EQ(Resources::Load("Popup/Missing"), nullptr);
  EXPECT_TRUE(Log::Contains("Popup/Missing", LogLevel::Error));
}

}  // namespace
