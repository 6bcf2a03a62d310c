// Collider: the shape an object presents to contacts and raycasts. A collider moves with
// the nearest Rigidbody on its object or above it (a child collider belongs to its
// parent's body); without one it is static, and moving its transform moves it. Sizes are
// in the object's own units: the object's world scale applies and may change every
// frame, and sizes that come out zero or negative are clamped (ColliderShape::kMinSize).
// A trigger reports overlaps instead of colliding. Switching a collider off ends its
// contacts: the colliders it touched get their exits.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
  FL_OBJECT(Collider)
 public:
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Offset of the shape's centre from the object's origin, in the object's own units.
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The enabled body this collider moves with, or null when it is static.
  Rigidbody* AttachedRigidbody() const;
  // The shape as the transform stands now.
  ColliderShape WorldShape() const;
  // The shape for a world matrix of the object (and its rotation, which the matrix holds
  // with the scale mixed in).
  ColliderShape ShapeFromMatrix(const Matrix4x4& world, const Quaternion& rotation) const;

 protected:
  Collider() = default;
  // Fills the kind and the dimensions for the object's world scale (each axis >= 0).
  virtual void DescribeShape(ColliderShape& shape, const Vector3& scale) const = 0;
  // Derived colliders call this when one of their size fields changes.
  void NotifyShapeChanged();
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool enabled_ = true;
  bool isTrigger_ = false;
  Vector3 center_{0.0f};
  ColliderProxy* proxy_ = nullptr;  // set while the physics world holds this collider
};

}  // namespace engine
