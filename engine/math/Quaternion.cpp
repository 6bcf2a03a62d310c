/*
 * Builds, blends and measures rotations on top of glm. The functions taking directions normalise
 * them first and fall back to `identity` when one is too short. `EulerAngles` undoes `Euler` and
 * depends on its multiplication order, so the two must change together.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine::quat {

Quaternion Euler(float pitch, float yaw, float roll) {
  Quaternion qx = glm::angleAxis(pitch * Mathf::Deg2Rad, vec3::right);
  Quaternion qy = glm::angleAxis(yaw * Mathf::Deg2Rad, vec3::up);
  Quaternion qz = glm::angleAxis(roll * Mathf::Deg2Rad, vec3::forward);
  // The rightmost factor acts first, which gives the roll, pitch, yaw order.
  return qy * qx * qz;
}

Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, so values this close become 0.
  if (r >= 359.9999f) r = 0.0f;
  return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  Vector3 f = q * vec3::forward;
  // Pitch comes out within 90 degrees of level, so `Euler(120, 0, 0)` reads back as about (60,
  // 180, 180), the same rotation. The clamp keeps rounding from giving `asin` an input outside its
  // domain.
  float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  if (std::sqrt(f.x * f.x + f.z * f.z) > 1e-4f) {
    yaw = std::atan2(f.x, f.z);
    Quaternion qyx = glm::angleAxis(yaw, vec3::up) * glm::angleAxis(pitch, vec3::right);
    // Taking yaw and pitch off the left leaves a pure turn about z, whose half angle is in z and
    // w.
    Quaternion qz = glm::inverse(qyx) * q;
    roll = 2.0f * std::atan2(qz.z, qz.w);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis, put it all in yaw.
    Vector3 r = q * vec3::right;
    // Pitch leaves the right axis alone, so with zero roll its direction shows the yaw.
    yaw = std::atan2(-r.z, r.x);
    roll = 0.0f;
  }
  return {Wrap360(pitch * Mathf::Rad2Deg), Wrap360(yaw * Mathf::Rad2Deg), Wrap360(roll * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 a = vec3::Normalized(axis);
  if (a == vec3::zero) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, a);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = vec3::Normalized(forward);
  if (z == vec3::zero) return identity;
  Vector3 x = glm::cross(up, z);
  if (vec3::SqrMagnitude(x) < 1e-10f) {
    // Forward is parallel to up: pick any perpendicular right axis.
    x = glm::cross(std::fabs(z.y) < 0.9f ? vec3::up : vec3::forward, z);
  }
  x = glm::normalize(x);
  Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping b takes the shorter way round.
  Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + bb * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Near 1 `acos` is very sensitive to rounding, so angles below about 0.16 degrees are reported
  // as 0.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below, and snaps to the target once `Angle` can no longer tell the two
  // apart.
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = vec3::Normalized(from), t = vec3::Normalized(to);
  if (f == vec3::zero || t == vec3::zero) return identity;
  // `glm::rotation` expects unit vectors, hence the normalising above.
  return glm::rotation(f, t);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

}  // namespace engine::quat
