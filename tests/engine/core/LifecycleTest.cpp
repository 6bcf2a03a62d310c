#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"

using namespace engine;
using namespace testing_support;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  Harness h{TestAssets()};
};

TEST_F(Lifecycle, CreationStepsOfASceneRunBeforeAnyStart) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  // Before the first frame: creation steps only, in file order; the disabled B is
  // awoken but not enabled, the hidden C gets nothing.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable", "B:Awake"}));
  h.Step();
  EXPECT_LT(IndexOf("A1:Start"), IndexOf("A:Update"));
  EXPECT_LT(IndexOf("A:Update"), IndexOf("A:LateUpdate"));
  EXPECT_EQ(CountCalls("B:Start"), 0);
  EXPECT_EQ(CountCalls("C:Awake"), 0);
}

TEST_F(Lifecycle, FixedStepRunsEveryFiftiethOfASecond) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  h.StepSeconds(1.0);  // 60 frames of 1/60 s
  auto* a = h.Find<Recorder>("A");
  EXPECT_EQ(a->updates, 60);
  EXPECT_EQ(a->fixedUpdates, 50);
  EXPECT_EQ(a->lateUpdates, 60);
}

TEST_F(Lifecycle, ActivationTable) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  h.Step();
  auto* a = h.Find<Recorder>("A");
  auto* a1 = h.Find<Recorder>("A/A1");
  auto* b = h.Find<Recorder>("B");
  auto* c = h.Find<Recorder>("C");

  // Hiding a parent disables the children's components; showing brings them back.
  h.Find("A")->SetActive(false);
  EXPECT_FALSE(a1->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(CountCalls("A1:OnDisable"), 1);
  int before = a1->updates;
  h.Step();
  EXPECT_EQ(a1->updates, before);
  h.Find("A")->SetActive(true);
  EXPECT_EQ(CountCalls("A1:OnEnable"), 2);
  EXPECT_EQ(CountCalls("A1:Start"), 1);  // Start runs once per life

  // A switched-off behaviour skips Update and LateUpdate but keeps its fixed step.
  int u = a->updates, f = a->fixedUpdates;
  a->SetEnabled(false);
  h.StepSeconds(0.5);
  EXPECT_EQ(a->updates, u);
  EXPECT_GT(a->fixedUpdates, f);

  // Enabling B for the first time starts it before its first Update.
  b->SetEnabled(true);
  EXPECT_EQ(CountCalls("B:OnEnable"), 1);
  h.Step();
  EXPECT_LT(IndexOf("B:Start"), IndexOf("B:Update"));

  // Showing C runs its creation steps at once and its Start next frame.
  h.Find("C")->SetActive(true);
  EXPECT_EQ(CountCalls("C:Awake"), 1);
  EXPECT_EQ(CountCalls("C:Start"), 0);
  h.Step();
  EXPECT_EQ(CountCalls("C:Start"), 1);
  EXPECT_EQ(c->updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  h.Step();
  Ref<GameObject> a = h.Find("A");
  Ref<Recorder> a1 = h.Find<Recorder>("A/A1");
  bool aliveAfterCall = false;
  h.Find<Recorder>("B")->onUpdate = nullptr;
  a1->onUpdate = [&](Recorder& self) {
    Object::Destroy(self.GetGameObject()->GetTransform()->Parent()->GetGameObject());
    aliveAfterCall = static_cast<bool>(a);
    self.onUpdate = nullptr;
  };
  h.Step();
  EXPECT_TRUE(aliveAfterCall);
  EXPECT_FALSE(a);
  EXPECT_FALSE(a1);
  EXPECT_EQ(CountCalls("A:OnDisable"), 1);
  EXPECT_EQ(CountCalls("A1:OnDestroy"), 1);
  EXPECT_EQ(h.Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyImmediateOfItselfIsSafeToRunOnFrom) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  h.Step();
  Ref<Recorder> a = h.Find<Recorder>("A");
  std::string nameAfter;
  a->onUpdate = [&](Recorder& self) {
    Object::DestroyImmediate(self.GetGameObject());
    // Dead and unregistered, but its memory is still there for the running call.
    EXPECT_FALSE(self.IsAlive());
    nameAfter = self.label;
  };
  h.Step();
  EXPECT_EQ(nameAfter, "A");
  EXPECT_FALSE(a);
  EXPECT_EQ(CountCalls("A:OnDestroy"), 1);
  h.Step(3);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  Ref<GameObject> b = h.Find("B");
  Object::Destroy(b.Get(), 0.5f);
  h.StepSeconds(0.45);
  EXPECT_TRUE(b);
  h.StepSeconds(0.1);
  EXPECT_FALSE(b);
}

TEST(Refs, HandlesFromAnEarlierRuntimeTestEmpty) {
  Ref<GameObject> kept;
  {
    Harness h(TestAssets());
    ASSERT_TRUE(h.LoadScene("Lifecycle"));
    kept = h.Find("A");
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept);
  Harness again(TestAssets());
  ASSERT_TRUE(again.LoadScene("Lifecycle"));
  EXPECT_FALSE(kept);  // slots are reused with a new generation
}

TEST_F(Lifecycle, AddComponentAtRunTime) {
  ASSERT_TRUE(h.LoadScene("Empty"));
  GameObject* go = GameObject::Create("Made");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(go->GetComponent<Recorder>(), r);
  h.Step();
  EXPECT_EQ(r->updates, 1);
  Object::DestroyImmediate(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  h.Step();
}

TEST_F(Lifecycle, FindByNameTagAndType) {
  ASSERT_TRUE(h.LoadScene("Lifecycle"));
  h.Find("B")->SetTag("Player");
  EXPECT_EQ(GameObject::Find("A1"), h.Find("A/A1"));
  EXPECT_EQ(GameObject::Find("A/A1"), h.Find("A/A1"));
  EXPECT_EQ(GameObject::Find("C"), nullptr);  // inactive objects are not found
  EXPECT_EQ(GameObject::FindWithTag("Player"), h.Find("B"));
  EXPECT_EQ(FindObjectOfType<Recorder>()->label, "A");
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 4u);
}

}  // namespace
