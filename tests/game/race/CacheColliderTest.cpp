/*
 * Checks the static lookups from a collider to the component on its object. A component that is
 * found is remembered for its collider, a miss is not, and the entry counts show which of the two
 * happened. Counts are compared with a value taken earlier in the same test, since static entries
 * can remain from before.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "_InGame/Scripts/Bridges/BridgeSlide.h"
#include "_InGame/Scripts/Bridges/BridgeSpring.h"
#include "_InGame/Scripts/CacheCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using namespace race_test;

namespace {

struct Cache : ::testing::Test {
  Harness h{RaceAssets()};
  void SetUp() override { ASSERT_TRUE(h.LoadScene("Empty")); }
  // Builds a trigger box and a T on one object and returns both. The object stays hidden until
  // both are in place, so creation steps don't run on a half-built one.
  template <class T>
  static std::pair<Collider*, T*> Trigger(const std::string& name) {
    GameObject* go = Hidden(name);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetIsTrigger(true);
    T* t = go->AddComponent<T>();
    go->SetActive(true);
    return {c, t};
  }
};

TEST_F(Cache, ResolvesEachColliderOnceAndKeepsTheAnswer) {
  auto [collider, lane] = Trigger<BridgeBase>("Lane");
  const size_t before = CacheCollider::BridgeBaseCount();
  EXPECT_EQ(CacheCollider::GetBridgeBase(collider), lane);
  EXPECT_EQ(CacheCollider::BridgeBaseCount(), before + 1);
  EXPECT_EQ(CacheCollider::GetBridgeBase(collider), lane);
  EXPECT_EQ(CacheCollider::BridgeBaseCount(), before + 1);

  // The kept answer is used, not a new search: a lane put in the old one's place is not
  // seen, and the gone one reads as none.
  Object::DestroyImmediate(lane);
  collider->GetGameObject()->AddComponent<BridgeBase>();
  EXPECT_EQ(CacheCollider::GetBridgeBase(collider), nullptr);
}

TEST_F(Cache, AMissIsSearchedAgainEveryTime) {
  // This object has a ball but no character, so the same collider gives a miss for one lookup and
  // a hit for the other.
  auto [collider, ball] = Trigger<SnowBallRoll>("Ball");
  const size_t before = CacheCollider::CharacterCount();
  EXPECT_EQ(CacheCollider::GetCharacter(collider), nullptr);
  EXPECT_EQ(CacheCollider::GetCharacter(collider), nullptr);
  EXPECT_EQ(CacheCollider::CharacterCount(), before);
  EXPECT_EQ(CacheCollider::GetSnowBallRoll(collider), ball);
  EXPECT_EQ(CacheCollider::GetBridgeBase(nullptr), nullptr);

  // Only the collider's own object counts, not its parent.
  GameObject* child = GameObject::Create("Child", collider->GetTransform());
  // The child has a collider but no ball of its own, while its parent has one.
  auto* inner = child->AddComponent<SphereCollider>();
  EXPECT_EQ(CacheCollider::GetSnowBallRoll(inner), nullptr);
}

TEST_F(Cache, SpringAndSlideLanesComeBackAsThemselves) {
  auto [springCollider, spring] = Trigger<BridgeSpring>("Spring");
  auto [slideCollider, slide] = Trigger<BridgeSlide>("Slide");
  EXPECT_EQ(CacheCollider::GetBridgeBase(springCollider), spring);
  // The lookup asks for the base type, yet the object found is the derived one, so callers can
  // cast it to learn the kind of lane.
  EXPECT_EQ(dynamic_cast<BridgeSpring*>(CacheCollider::GetBridgeBase(springCollider)), spring);
  EXPECT_EQ(dynamic_cast<BridgeSlide*>(CacheCollider::GetBridgeBase(slideCollider)), slide);
}

TEST_F(Cache, ColliderOfAReloadedSceneNeverMeetsAnOldEntry) {
  auto [oldCollider, oldLane] = Trigger<BridgeBase>("Lane");
  // Puts an entry for the old collider in the cache before its scene goes away.
  ASSERT_EQ(CacheCollider::GetBridgeBase(oldCollider), oldLane);
  const size_t before = CacheCollider::BridgeBaseCount();

  ASSERT_TRUE(h.LoadScene("Empty"));
  // The new scene may reuse the memory and registry slots of the gone one.
  auto [newCollider, newLane] = Trigger<BridgeBase>("Lane");
  EXPECT_EQ(CacheCollider::GetBridgeBase(newCollider), newLane);
  // One more entry than before means the new collider was resolved by itself, while the entry of
  // the gone one is still counted.
  EXPECT_EQ(CacheCollider::BridgeBaseCount(), before + 1);
}

}  // namespace
