// A half-line in world space: an origin and a unit direction. Cameras make them from
// screen points; raycasts take them.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(vec3::Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
