/*
 * Holds a sphere's radius, reports changes to it and describes the scaled shape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

FL_REGISTER(SphereCollider, Collider);
void SphereCollider::Reflect(FieldBuilder<SphereCollider>& f) { f.Field("radius", &SphereCollider::radius_); }

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  NotifyShapeChanged();
}

void SphereCollider::DescribeShape(ColliderShape& s, const Vector3& scale) const {
  s.kind = ColliderShape::Kind::Sphere;
  // Radius 0.5 under scale (1, 3, 2) gives 1.5 before the clamp.
  s.radius = ColliderShape::Clamp(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
