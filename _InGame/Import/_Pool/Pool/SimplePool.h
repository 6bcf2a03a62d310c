// Pools of GameUnit copies, one pool per PoolType, kept for the whole process. Idle
// copies are deactivated and queued instead of destroyed; a pool's copies are made
// from the template the pool was created with.
//
// The registries outlive scenes, so an entry whose template or holder died with its
// scene is dropped when it is next reached (and a new pool made on demand), and idle
// copies that died are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "_InGame/Import/_Pool/Pool/GameUnit.h"
#include "engine/math/Quaternion.h"

class SimplePool {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 3;
  using UnitSet = std::unordered_set<engine::Ref<GameUnit>>;

  // Holder of the pools made on demand: the object of a PoolControler in the scene, or
  // a new object named "Pool".
  static engine::Transform* Root();

  // Registers the template of its type (the first one stays) and warms its pool up to
  // at least `qty` idle copies.
  static void Preload(GameUnit* model, int qty, engine::Transform* parent, bool collect);
  // The registered template of a type, looked for in the resource folder "Pool" when
  // none is registered; null with an error when there is none there either.
  static GameUnit* GetModelByType(PoolType poolType);

  // A unit from the pool of `obj`'s type (made on demand), active.
  static GameUnit* Spawn(GameUnit* obj);
  static GameUnit* Spawn(GameUnit* obj, const engine::Vector3& pos, const engine::Quaternion& rot);

  template <class T>
  static T* Spawn(GameUnit* obj) {
    return dynamic_cast<T*>(Spawn(obj));
  }
  template <class T>
  static T* Spawn(PoolType poolType) {
    return Spawn<T>(GetModelByType(poolType));
  }
  template <class T>
  static T* Spawn(GameUnit* obj, const engine::Vector3& pos, const engine::Quaternion& rot) {
    return dynamic_cast<T*>(Spawn(obj, pos, rot));
  }
  template <class T>
  static T* Spawn(PoolType poolType, const engine::Vector3& pos, const engine::Quaternion& rot) {
    return Spawn<T>(GetModelByType(poolType), pos, rot);
  }
  // Spawns under `parent` at a local pose (scale 1); despawning puts the unit back
  // under its pool's holder.
  template <class T>
  static T* Spawn(GameUnit* obj, const engine::Vector3& localPoint, const engine::Quaternion& localRot,
                  engine::Transform* parent) {
    T* unit = Spawn<T>(obj);
    if (unit) PlaceUnder(unit, localPoint, localRot, parent);
    return unit;
  }
  template <class T>
  static T* Spawn(PoolType poolType, const engine::Vector3& localPoint, const engine::Quaternion& localRot,
                  engine::Transform* parent) {
    return Spawn<T>(GetModelByType(poolType), localPoint, localRot, parent);
  }
  // Under `parent` at the template's own local pose.
  template <class T>
  static T* Spawn(GameUnit* obj, engine::Transform* parent) {
    if (!obj) return Spawn<T>(obj);
    return Spawn<T>(obj, obj->TF()->LocalPosition(), obj->TF()->LocalRotation(), parent);
  }
  template <class T>
  static T* Spawn(PoolType poolType, engine::Transform* parent) {
    return Spawn<T>(GetModelByType(poolType), parent);
  }

  // Back to its pool; an inactive unit is left alone, a unit without a pool destroyed.
  static void Despawn(GameUnit* obj);

  // Despawns every unit in use of a pool that tracks them.
  static void Collect(GameUnit* obj);
  static void Collect(PoolType poolType);
  static void CollectAll();
  // Destroys the unit components of a pool's idle copies; units in use stay.
  static void Release(GameUnit* obj);
  static void Release(PoolType poolType);
  static void ReleaseAll();

  // The units in use of a pool: null for a pool that does not track them, an empty set
  // when the type has no pool.
  static const UnitSet* GetAllUnitIsActive(GameUnit* obj);
  static const UnitSet* GetAllUnitIsActive(PoolType poolType);

 private:
  class Pool;

  static void InitPool(GameUnit* model, int qty, engine::Transform* parent, bool collect);
  static bool IsHasPool(GameUnit* obj) { return GetPool(obj) != nullptr; }
  static Pool* GetPool(GameUnit* obj) { return obj ? FindPool(obj->poolType) : nullptr; }
  // The live pool of a type, or null; drops an entry whose template or holder is gone.
  static Pool* FindPool(PoolType poolType);
  static void PlaceUnder(GameUnit* unit, const engine::Vector3& localPoint, const engine::Quaternion& localRot,
                         engine::Transform* parent);

  static std::unordered_map<PoolType, engine::Ref<GameUnit>> poolTypes;
  // Instance ids of units spawned under a caller's parent.
  static std::unordered_set<int64_t> memberInParent;
  static engine::Ref<engine::Transform> root;
  static std::unordered_map<PoolType, std::unique_ptr<Pool>> poolInstance;
};
