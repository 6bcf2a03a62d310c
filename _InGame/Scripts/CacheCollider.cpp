/*
 * Resolves a collider to a component on its object through one shared template, with a separate
 * table for each component type.
 */
#include "_InGame/Scripts/CacheCollider.h"

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "engine/core/GameObject.h"

using namespace engine;

template <class T>
T* CacheCollider::Lookup(Table<T>& table, Collider* key) {
  if (!key || !key->IsAlive()) return nullptr;
  const Ref<Collider> handle(key);
  // A known collider is answered from the table even if its component now reads as null; no second
  // search is made for it.
  if (auto it = table.find(handle); it != table.end()) return it->second.Get();
  T* found = key->GetGameObject()->GetComponent<T>();
  if (found) table.emplace(handle, found);
  return found;
}

Character* CacheCollider::GetCharacter(Collider* key) { return Lookup(colliderCharacterDictionary, key); }
BridgeBase* CacheCollider::GetBridgeBase(Collider* key) { return Lookup(colliderBridgeBaseDictionary, key); }
SnowBallRoll* CacheCollider::GetSnowBallRoll(Collider* key) { return Lookup(colliderSnowBallRallDictionary, key); }
