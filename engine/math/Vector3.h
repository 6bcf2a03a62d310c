// Vectors of the engine: glm types under the names the game uses, plus the helpers
// a component-based game reaches for (MoveTowards, SmoothDamp, safe normalising).
// Coordinates are left-handed: +X right, +Y up, +Z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
// Unit vector along v, or zero when v is too short to have a direction.
Vector3 Normalized(const Vector3& v);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Critically damped spring towards target; velocity is carried between calls.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = 1e30f);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
// Unsigned angle in degrees.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
}  // namespace vec3

namespace vec2 {
float Magnitude(const Vector2& v);
Vector2 Normalized(const Vector2& v);
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
}  // namespace vec2

}  // namespace engine
