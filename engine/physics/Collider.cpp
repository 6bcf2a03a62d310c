/*
 * Ties a collider component to the physics world and works out its world-space shape. Enabling
 * registers it and disabling unregisters it; changes to the trigger flag or the shape are passed
 * on only while proxy_ is set. ShapeFromMatrix fills in the pose and leaves kind and dimensions to
 * the derived DescribeShape.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

FL_REGISTER(Collider, Component);
void Collider::Reflect(FieldBuilder<Collider>& f) {
  f.Field("enabled", &Collider::enabled_).Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
}

void Collider::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Runtime* rt = Runtime::Current(); rt && IsAlive()) rt->RefreshComponent(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (proxy_) PhysicsWorld::Current()->ColliderKindChanged(this);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  NotifyShapeChanged();
}

void Collider::NotifyShapeChanged() {
  if (proxy_) PhysicsWorld::Current()->ColliderShapeChanged(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
  // proxy_ is still null if no physics world existed when the collider was enabled.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w && proxy_) w->Unregister(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!proxy_) return nullptr;
  // Starts at the collider's own object, so the nearest body wins; one that is not in the world is
  // passed over and the search continues upwards.
  for (Transform* t = GetTransform(); t; t = t->Parent())
    if (auto* rb = t->GetGameObject()->GetComponent<Rigidbody>(); rb && rb->IsInWorld()) return rb;
  return nullptr;
}

ColliderShape Collider::WorldShape() const {
  Transform* t = GetTransform();
  return ShapeFromMatrix(t->LocalToWorldMatrix(), t->Rotation());
}

ColliderShape Collider::ShapeFromMatrix(const Matrix4x4& world, const Quaternion& rotation) const {
  ColliderShape s;
  // With w = 1 the translation applies too, so the offset is scaled, rotated and moved with the
  // object.
  s.position = Vector3(world * Vector4(center_, 1.0f));
  s.rotation = rotation;
  // The lengths of the basis columns are the axis scales; a mirrored axis with scale -2 therefore
  // counts as 2.
  Vector3 scale(glm::length(Vector3(world[0])), glm::length(Vector3(world[1])), glm::length(Vector3(world[2])));
  DescribeShape(s, scale);
  return s;
}

}  // namespace engine
