// A capsule collider: `height` end to end (caps included) along `direction` (0 x, 1 y,
// 2 z), `radius` around it. The scale along the direction scales the height, the larger
// of the other two the radius; a height below twice the radius gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
  FL_OBJECT(CapsuleCollider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  int Direction() const { return direction_; }
  void SetDirection(int direction);

 protected:
  void DescribeShape(ColliderShape& shape, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
