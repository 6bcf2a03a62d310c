/*
 * Converts a size in object units into clamped world half extents for the base class to place.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

FL_REGISTER(BoxCollider, Collider);
void BoxCollider::Reflect(FieldBuilder<BoxCollider>& f) { f.Field("size", &BoxCollider::size_); }

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  NotifyShapeChanged();
}

void BoxCollider::DescribeShape(ColliderShape& s, const Vector3& scale) const {
  s.kind = ColliderShape::Kind::Box;
  // Size 2 under scale 3 gives a half extent of 3.
  for (int i = 0; i < 3; ++i) s.halfExtents[i] = ColliderShape::Clamp(size_[i] * scale[i] * 0.5f);
}

}  // namespace engine
