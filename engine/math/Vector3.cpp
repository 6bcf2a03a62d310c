/*
 * Implements the vector helpers in terms of glm's dot and cross products, with guards where a
 * length is divided by. Interpolation and damping reuse the scalar versions in `Mathf`, and angles
 * are returned in degrees.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace vec3 {

float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
  float m = Magnitude(v);
  // Returns exactly `zero` for short input, which callers such as `AngleAxis` test with `==`.
  return m > 1e-5f ? v / m : zero;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = SqrMagnitude(v);
  // Comparing squares saves the root when v already fits. (6, 8, 0) with a limit of 5 is scaled by
  // 5 / 10 to (3, 4, 0).
  if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / std::sqrt(sq));
  return v;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = Magnitude(d);
  // Returning the target itself ends the motion exactly, with no leftover error from the scaled
  // step.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  Vector3 out;
  // Each axis is damped on its own, so `maxSpeed` applies per axis and not to the vector's length.
  for (int i = 0; i < 3; ++i)
    out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  return out;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
  float sq = SqrMagnitude(normal);
  if (sq < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any usable length: (1, 2, 3) against (0,
  // 2, 0) gives (1, 0, 3).
  return v - normal * (glm::dot(v, normal) / sq);
}

float Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where `acos` would return NaN.
  float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  // Left-handed cross product has the same components as the right-handed one.
  float s = glm::dot(axis, glm::cross(from, to));
  // Forward to right about up gives +90 and the reverse -90; when s is 0 the angle stays positive.
  return s < 0.0f ? -a : a;
}

}  // namespace vec3

namespace vec2 {
float Magnitude(const Vector2& v) { return std::sqrt(glm::dot(v, v)); }
Vector2 Normalized(const Vector2& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector2(0.0f);
}
Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
  float m = Magnitude(v);
  return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
}  // namespace vec2

}  // namespace engine
