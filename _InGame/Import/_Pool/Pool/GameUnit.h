// Base of every moving unit (racers, dogs, pooled units): a cached transform, the key
// of the unit pool it belongs to, and the hooks of a pool's spawn and despawn steps.
// The pools never call the hooks themselves.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

// Key of the unit pools.
enum class PoolType { None = 0, Bot = 1 };
FL_ENUM_NAMES(PoolType, "None", "Bot");

class GameUnit : public engine::Behaviour {
  FL_OBJECT(GameUnit)
 public:
  // Which unit pool the unit belongs to; None unless the scene or template sets it.
  PoolType poolType = PoolType::None;

  // The unit's transform, looked up once and kept.
  engine::Transform* TF() {
    if (!tf) tf = GetTransform();
    return tf.Get();
  }

  // A unit taken from its pool.
  virtual void OnInit() = 0;
  // A unit going back to its pool.
  virtual void OnDespawn() = 0;

 private:
  engine::Ref<engine::Transform> tf;
};
