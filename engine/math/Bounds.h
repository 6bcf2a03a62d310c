// An axis-aligned box in world space, given by its centre and half extents, as
// renderers and colliders report it.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }

  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
  bool Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  bool Intersects(const Bounds& b) const {
    Vector3 d = glm::abs(b.center - center);
    Vector3 e = extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // The box around this box after an affine transform (exact for the transformed corners).
  Bounds Transformed(const Matrix4x4& m) const {
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) e[i] += std::fabs(m[j][i]) * extents[j];
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
