// Process-wide lookups from a collider that a contact reported to the racer, bridge lane
// or snowball on the collider's own object. Each collider is resolved by a component
// search once; the answer is kept for the life of the process and every later contact
// costs one hash lookup. A collider without the component is not remembered.
//
// Keys are collider handles: a handle names one collider for ever (destroying it retires
// the handle), so an entry left by an unloaded scene never answers for a collider of a
// scene loaded later, and the new colliders get entries of their own. An answer whose
// component has since been destroyed reads as none.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class BridgeBase;
class Character;
class SnowBallRoll;

class CacheCollider {
 public:
  CacheCollider() = default;

  static Character* GetCharacter(engine::Collider* key);
  // A spring or slide lane comes back as the BridgeBase it derives from.
  static BridgeBase* GetBridgeBase(engine::Collider* key);
  static SnowBallRoll* GetSnowBallRoll(engine::Collider* key);

  static size_t CharacterCount() { return colliderCharacterDictionary.size(); }
  static size_t BridgeBaseCount() { return colliderBridgeBaseDictionary.size(); }
  static size_t SnowBallRollCount() { return colliderSnowBallRallDictionary.size(); }

 private:
  template <class T>
  using Table = std::unordered_map<engine::Ref<engine::Collider>, engine::Ref<T>>;
  template <class T>
  static T* Lookup(Table<T>& table, engine::Collider* key);

  static inline Table<Character> colliderCharacterDictionary;
  static inline Table<BridgeBase> colliderBridgeBaseDictionary;
  static inline Table<SnowBallRoll> colliderSnowBallRallDictionary;
};
