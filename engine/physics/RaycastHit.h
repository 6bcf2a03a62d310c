// The result of a raycast. The collider is held by handle, so a hit kept across frames
// tests empty once its collider is gone.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // unit surface normal, facing the ray's origin
  float distance = 0.0f;
  Ref<Collider> collider;

  Transform* GetTransform() const { return collider ? collider->GetTransform() : nullptr; }
  Rigidbody* GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
};

}  // namespace engine
