// What a collision callback is told: the other collider, its body, and where the two
// touch. Valid for the duration of the callback only.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

struct ContactPoint {
  Vector3 point{0.0f};
  // Unit normal pointing out of the other collider, towards this one.
  Vector3 normal{0.0f};
  // Distance between the surfaces; negative while they overlap.
  float separation = 0.0f;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when it is static
  // Where the colliders touch; empty in OnCollisionExit.
  std::vector<ContactPoint> contacts;

  GameObject* GetGameObject() const { return collider ? collider->GetGameObject() : nullptr; }
  Transform* GetTransform() const { return collider ? collider->GetTransform() : nullptr; }
};

}  // namespace engine
