/*
 * Holds a capsule's dimensions in object units and derives the world radius and half length from
 * them; each setter reports its change through the base class.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

FL_REGISTER(CapsuleCollider, Collider);
void CapsuleCollider::Reflect(FieldBuilder<CapsuleCollider>& f) {
  f.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  NotifyShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  direction_ = direction;
  NotifyShapeChanged();
}

void CapsuleCollider::DescribeShape(ColliderShape& s, const Vector3& scale) const {
  // The setter stores any int, so the clamp keeps the scale indexing below in range.
  const int axis = std::clamp(direction_, 0, 2);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  s.kind = ColliderShape::Kind::Capsule;
  s.axis = axis;
  s.radius = ColliderShape::Clamp(radius_ * across);
  // Takes the caps off: at scale 1, height 2 and radius 0.5 leave 0.5, while height 0.8 would give
  // -0.1 and becomes 0.
  s.halfLength = std::max(0.0f, height_ * scale[axis] * 0.5f - s.radius);
}

}  // namespace engine
