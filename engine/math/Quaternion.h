// Rotation helpers. Euler angles are degrees: pitch about x, yaw about y, roll about z,
// applied roll first, then pitch, then yaw; a positive pitch tilts the view down.
#pragma once

#include "engine/math/Vector3.h"

namespace engine::quat {

inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(float pitch, float yaw, float roll);
Quaternion Euler(const Vector3& degrees);
// Euler angles of q, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Rotation that turns direction `from` into direction `to`.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);

}  // namespace engine::quat
