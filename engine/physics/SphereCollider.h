// A sphere collider of `radius` around `center`; the largest axis of the object's scale
// scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  FL_OBJECT(SphereCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void DescribeShape(ColliderShape& shape, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
