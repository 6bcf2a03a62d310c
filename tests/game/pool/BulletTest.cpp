// The pool kit's sample projectile and shooter: a bullet taken from its pool flies
// forward until it enters a trigger, where the Hit effect plays and the bullet goes back
// to its pool for the next spawn; the shooter fires on its beat and on a click, but
// launches nothing.
#include <gtest/gtest.h>

#include "TestUnit.h"
#include "_InGame/Import/_Pool/Bullet.h"
#include "_InGame/Import/_Pool/Guner.h"
#include "_InGame/Import/_Pool/Pool/SimplePool.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Input.h"

using namespace engine;

namespace {

Bullet* BulletTemplate() {
  std::string error;
  GameObject* root = AssetDatabase::Current()->LoadTemplate("templates/Bullet", error);
  return root ? root->GetComponent<Bullet>() : nullptr;
}

int PlayingEffects(Harness& h) {
  int n = 0;
  for (Transform* copy : h.Find("Effects")->GetTransform()->Children())
    n += copy->GetGameObject()->GetComponent<ParticleSystem>()->IsPlaying() ? 1 : 0;
  return n;
}

TEST(Bullet, FliesForwardHitsATriggerPlaysTheHitAndReturnsToItsPool) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("BulletScene"));
  Bullet* model = BulletTemplate();
  ASSERT_NE(model, nullptr);
  Bullet* bullet = SimplePool::Spawn<Bullet>(model, Vector3(0, 0, 0), quat::identity);
  ASSERT_NE(bullet, nullptr);
  Ref<Bullet> fired = bullet;
  bullet->OnInit();
  EXPECT_EQ(bullet->rb->Velocity(), Vector3(0, 0, 5));

  h.StepSeconds(0.3);
  EXPECT_NEAR(fired->TF()->Position().z, 1.5f, 0.15f);
  EXPECT_TRUE(fired->GetGameObject()->ActiveSelf());
  EXPECT_EQ(PlayingEffects(h), 0);

  // The wall's face is 2.9 away: reached within 0.6 s.
  ASSERT_TRUE(h.StepUntil([&] { return !fired->GetGameObject()->ActiveSelf(); }, 1.0));
  EXPECT_EQ(PlayingEffects(h), 1);
  Vector3 hitAt = fired->TF()->Position();
  bool effectAtBullet = false;
  for (Transform* copy : h.Find("Effects")->GetTransform()->Children())
    if (copy->GetGameObject()->GetComponent<ParticleSystem>()->IsPlaying())
      effectAtBullet = glm::length(copy->Position() - hitAt) < 1e-4f;
  EXPECT_TRUE(effectAtBullet);

  // The next spawn of its kind takes the same bullet back out of the pool.
  Bullet* again = SimplePool::Spawn<Bullet>(model, Vector3(0, 0, -5), quat::identity);
  EXPECT_EQ(again, fired.Get());
  EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
}

TEST(Guner, FiresOnItsBeatAndOnClicksYetLaunchesNothing) {
  Harness h(PoolAssets());
  ASSERT_TRUE(h.LoadScene("BulletScene"));
  ASSERT_NE(h.Find<Guner>("Gun"), nullptr);
  const size_t objects = h.Rt().ObjectCount();
  h.StepSeconds(2.0);
  Input::PointerDown(0, {10, 10});
  h.Step();
  Input::PointerUp(0, {10, 10});
  h.Step();
  EXPECT_EQ(h.Rt().ObjectCount(), objects);
  EXPECT_TRUE(FindObjectsOfType<Bullet>(true).empty());
}

}  // namespace
