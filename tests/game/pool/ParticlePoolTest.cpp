#include <gtest/gtest.h>

#include "TestUnit.h"
#include "_InGame/Import/_Pool/Pool/ParticlePool.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/harness/Harness.h"

using namespace engine;

namespace {

ParticleSystem* Effect(const std::string& path) {
  std::string error;
  GameObject* root = AssetDatabase::Current()->LoadTemplate(path, error);
  return root ? root->GetComponent<ParticleSystem>() : nullptr;
}

ParticleSystem* CopyAt(Transform* holder, int i) {
  return holder->GetChild(i)->GetGameObject()->GetComponent<ParticleSystem>();
}

const Quaternion kNoTurn{1, 0, 0, 0};

TEST(ParticlePool, RingPlaysTheNextCopyAndGrowsPastBusyOnes) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("ParticleScene"));
  Transform* effects = h.Find("Effects")->GetTransform();
  ASSERT_EQ(effects->ChildCount(), 3);
  for (Transform* copy : effects->Children())
    EXPECT_FALSE(copy->GetGameObject()->GetComponent<ParticleSystem>()->IsPlaying());

  // The Hit shortcut is the first row's template: positions 1, 2, then 0.
  const int expected[] = {1, 2, 0};
  for (int i : expected) {
    ParticleSystem* played = ParticlePool::Play(ParticleType::Hit, Vector3(float(i), 0, 0), kNoTurn);
    EXPECT_EQ(played, CopyAt(effects, i));
    EXPECT_TRUE(played->IsPlaying());
    EXPECT_EQ(played->GetTransform()->Position(), Vector3(float(i), 0, 0));
  }
  EXPECT_EQ(effects->ChildCount(), 3);

  // Position 1 again, still playing: a new copy joins the ring there.
  ParticleSystem* fourth = ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  EXPECT_EQ(effects->ChildCount(), 4);
  EXPECT_NE(fourth, CopyAt(effects, 1));

  // Once the effects are over the ring reuses its copies without growing.
  h.StepSeconds(1.0);
  for (int i = 0; i < 4; ++i) ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  EXPECT_EQ(effects->ChildCount(), 4);
}

TEST(ParticlePool, SecondRowOfATypeEndsTheList) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("ParticleScene"));
  EXPECT_TRUE(Log::Contains("the shortcut Hit is already registered", LogLevel::Error));
  EXPECT_EQ(h.Find("Sparks")->GetTransform()->ChildCount(), 2);  // preloaded before the refusal
  EXPECT_EQ(h.Find("Late")->GetTransform()->ChildCount(), 0);    // never reached
  EXPECT_FALSE(ParticlePool::Shortcut(ParticleType::Hit, Effect("templates/Spark")));
  ParticleSystem* played = ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  EXPECT_EQ(played->GetTransform()->Parent(), h.Find("Effects")->GetTransform());
}

TEST(ParticlePool, PoolOfOneBusyCopyGrowsAtPositionZero) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  ParticleSystem* model = Effect("templates/Puff");
  Transform* holder = GameObject::Create("Holder")->GetTransform();
  ParticlePool::Preload(model, 1, holder);
  ParticlePool::Preload(model, 5, holder);  // it has a pool already
  ASSERT_EQ(holder->ChildCount(), 1);

  ParticleSystem* first = ParticlePool::Play(model, vec3::zero, kNoTurn);
  EXPECT_EQ(first, CopyAt(holder, 0));
  ParticleSystem* second = ParticlePool::Play(model, vec3::zero, kNoTurn);
  EXPECT_EQ(holder->ChildCount(), 2);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
}

TEST(ParticlePool, PlayWithoutAPoolMakesTenUnderTheRoot) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  ParticleSystem* model = Effect("templates/Spark");
  ParticleSystem* played = ParticlePool::Play(model, Vector3(0, 1, 0), kNoTurn);
  ASSERT_NE(played, nullptr);
  Transform* holder = played->GetTransform()->Parent();
  EXPECT_EQ(holder->GetGameObject()->Name(), "VFX_Spark");
  EXPECT_EQ(holder->Parent(), ParticlePool::Root());
  EXPECT_EQ(ParticlePool::Root()->GetGameObject()->Name(), "ParticlePool");
  ASSERT_EQ(holder->ChildCount(), 10);
  EXPECT_EQ(played, CopyAt(holder, 1));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CopyAt(holder, i)->IsPlaying(), i == 1) << i;

  // Release forgets the pool; the copies keep their objects but lose their systems.
  ParticlePool::Release(model);
  for (Transform* copy : holder->Children()) EXPECT_EQ(copy->GetGameObject()->GetComponent<ParticleSystem>(), nullptr);
  ParticleSystem* again = ParticlePool::Play(model, vec3::zero, kNoTurn);
  EXPECT_NE(again->GetTransform()->Parent(), holder);
  EXPECT_EQ(again->GetTransform()->Parent()->ChildCount(), 10);

  // A system with no pool is itself destroyed.
  ParticleSystem* loose = GameObject::Create("Loose")->AddComponent<ParticleSystem>();
  ParticlePool::Release(loose);
  EXPECT_EQ(h.Find("Loose")->GetComponent<ParticleSystem>(), nullptr);
}

TEST(ParticlePool, EntriesThatWentWithTheirSceneAreNeverUsed) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("ParticleScene"));
  ASSERT_NE(ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn), nullptr);

  // The scene again: its holder is new, the old pool is dropped and rebuilt under it,
  // and the same template is no duplicate shortcut.
  Log::ClearCaptured();
  ASSERT_TRUE(h.LoadScene("ParticleScene"));
  h.Step();
  Transform* effects = h.Find("Effects")->GetTransform();
  EXPECT_EQ(effects->ChildCount(), 3);
  ParticleSystem* played = ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->GetTransform()->Parent(), effects);
  EXPECT_EQ(played, CopyAt(effects, 1));

  // A copy that died on its own is rebuilt in its place when the ring reaches it.
  Object::DestroyImmediate(CopyAt(effects, 2)->GetGameObject());
  h.Step();
  ParticleSystem* rebuilt = ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_TRUE(rebuilt->IsPlaying());
  EXPECT_EQ(effects->ChildCount(), 3);
}

TEST(ParticlePool, ShortcutWhoseTemplateWentCountsAsMissing) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("Empty"));
  // A template that is a scene object goes with its scene.
  ParticleSystem* local = GameObject::Create("LocalPuff")->AddComponent<ParticleSystem>();
  ASSERT_TRUE(ParticlePool::Shortcut(ParticleType::Hit, local));
  ASSERT_NE(ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn), nullptr);

  ASSERT_TRUE(h.LoadScene("Empty"));
  EXPECT_EQ(ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn), nullptr);
  EXPECT_TRUE(Log::Contains("no template is registered for the shortcut Hit", LogLevel::Error));
  EXPECT_TRUE(ParticlePool::Shortcut(ParticleType::Hit, Effect("templates/Puff")));
  ParticleSystem* played = ParticlePool::Play(ParticleType::Hit, vec3::zero, kNoTurn);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->GetTransform()->Parent()->GetGameObject()->Name(), "VFX_Puff");
}

}  // namespace
