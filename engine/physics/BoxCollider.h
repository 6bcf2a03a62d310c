// A box collider: `size` along the object's axes, around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  FL_OBJECT(BoxCollider)
 public:
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  void DescribeShape(ColliderShape& shape, const Vector3& scale) const override;

 private:
  Vector3 size_{1.0f};
};

}  // namespace engine
