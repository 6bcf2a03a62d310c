// The pool kit's sample projectile: taken from its pool it flies forward, and where it
// enters any trigger it plays the Hit effect and goes back to its pool.
#pragma once

#include "_InGame/Import/_Pool/Pool/GameUnit.h"
#include "engine/physics/Rigidbody.h"

class Bullet : public GameUnit {
  FL_OBJECT(Bullet)
 public:
  engine::Ref<engine::Rigidbody> rb;

  // Launches it along world forward at 5 units a second.
  void OnInit() override;
  // Back to its pool.
  void OnDespawn() override;

  void OnTriggerEnter(engine::Collider* other) override;
};
