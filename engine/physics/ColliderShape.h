// A collider's shape placed in the world: its kind, its dimensions in world units (the
// object's scale already applied, degenerate sizes clamped) and the pose of its centre.
// Physics turns it into a Bullet shape, raycasts use it to tell whether a ray starts
// inside, and the navigation bake turns it into triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"

namespace engine {

struct ColliderShape {
  enum class Kind : uint8_t { None, Box, Sphere, Capsule, Mesh };
  // The smallest size handed on: zero or negative sizes (and scales) come out as this.
  static constexpr float kMinSize = 1e-3f;

  Kind kind = Kind::None;
  Vector3 position{0.0f};  // world position of the centre
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere, capsule
  float halfLength = 0.0f;    // capsule: half the distance between the centres of its caps
  int axis = 1;               // capsule: 0 x, 1 y, 2 z (in the collider's own frame)
  // Mesh: the collider's own vertices and triangles (not copied) and the scale to apply.
  const std::vector<Vector3>* vertices = nullptr;
  const std::vector<int>* triangles = nullptr;
  Vector3 scale{1.0f};

  // Whether `worldPoint` lies inside or on the shape; a mesh has no inside.
  bool Contains(const Vector3& worldPoint) const;
  // Same kind and dimensions (the pose aside).
  bool SameSize(const ColliderShape& other) const;
  // Appends the surface as world-space triangles whose front faces have
  // (v1 - v0) x (v2 - v0) pointing out of the shape.
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;
  // World position of a point given in the shape's own frame (mesh: before scaling).
  Vector3 ToWorld(const Vector3& local) const { return position + rotation * local; }

  static float Clamp(float size) { return size > kMinSize ? size : kMinSize; }
};

}  // namespace engine
