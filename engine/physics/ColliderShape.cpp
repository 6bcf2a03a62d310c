/*
 * Tests points against a placed shape, compares the dimensions of two shapes and turns a surface
 * into triangles, choosing the method by kind. Points are brought into the shape's own frame for
 * testing, while surfaces are built in that frame and leave it through ToWorld. Capsules need one
 * more turn, between a frame with the axis along y and the collider's chosen axis. Spheres go
 * through the same triangle builder as capsules.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A capsule's local frame has its axis along y; these turn it onto x or z (proper
// rotations, so the winding of the triangles survives).
Vector3 FromCapsuleFrame(const Vector3& p, int axis) {
  if (axis == 0) return {p.y, -p.x, p.z};
  if (axis == 2) return {p.x, -p.z, p.y};
  return p;
}

// The exact inverse of FromCapsuleFrame for the same axis, so the two must change together. For
// axis 0 the point (2, 0, 0) becomes (0, 2, 0).
Vector3 ToCapsuleFrame(const Vector3& p, int axis) {
  if (axis == 0) return {-p.y, p.x, p.z};
  if (axis == 2) return {p.x, p.z, -p.y};
  return p;
}

void AppendBox(const ColliderShape& s, std::vector<Vector3>& out, std::vector<int>& idx) {
  // Each face: its outward normal n and two tangents with u x v = n, so that the
  // corners (-u-v, +u-v, +u+v, -u+v) wind outwards.
  static const int kFaces[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
  // Sign and tangent order belong together: face 1 has its normal along -x, with u along z and v
  // along y, because z x y = -x.
  static const float kSign[6] = {1, -1, 1, -1, 1, -1};
  const Vector3& h = s.halfExtents;
  for (int f = 0; f < 6; ++f) {
    Vector3 n(0.0f), u(0.0f), v(0.0f);
    n[kFaces[f][0]] = kSign[f] * h[kFaces[f][0]];
    u[kFaces[f][1]] = h[kFaces[f][1]];
    v[kFaces[f][2]] = h[kFaces[f][2]];
    // The output may already hold other geometry, so indices count from its current end.
    int base = static_cast<int>(out.size());
    out.push_back(s.ToWorld(n - u - v));
    out.push_back(s.ToWorld(n + u - v));
    out.push_back(s.ToWorld(n + u + v));
    out.push_back(s.ToWorld(n - u + v));
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// Sphere and capsule: rings from the top pole down to the bottom pole; a sphere is a
// capsule of length 0. Coarse on purpose: these feed the navigation bake.
void AppendRounded(const ColliderShape& s, std::vector<Vector3>& out, std::vector<int>& idx) {
  // The loops below include both ends, so each cap adds four rings: 8 rings of 12 points, 96
  // vertices.
  constexpr int kSegments = 12, kRingsPerCap = 3;
  std::vector<std::pair<float, float>> rings;  // (height, ring radius)
  for (int i = 0; i <= kRingsPerCap; ++i) {
    // Runs from 90 degrees down to 0. With halfLength 1 and radius 0.5 the rings lie at heights
    // 1.5, 1.43, 1.25 and 1.
    float phi = Mathf::PI * 0.5f * (1.0f - float(i) / kRingsPerCap);
    rings.emplace_back(s.halfLength + s.radius * std::sin(phi), s.radius * std::cos(phi));
  }
  for (int i = 0; i <= kRingsPerCap; ++i) {
    // Starts with a second full-width ring; the band between it and the last ring above forms the
    // straight wall, which has no height when halfLength is 0.
    float phi = -Mathf::PI * 0.5f * float(i) / kRingsPerCap;
    rings.emplace_back(-s.halfLength + s.radius * std::sin(phi), s.radius * std::cos(phi));
  }
  int base = static_cast<int>(out.size());
  for (const auto& [y, r] : rings)
    for (int j = 0; j < kSegments; ++j) {
      float theta = 2.0f * Mathf::PI * float(j) / kSegments;
      out.push_back(s.ToWorld(FromCapsuleFrame({r * std::cos(theta), y, r * std::sin(theta)}, s.axis)));
    }
  // The modulo closes the ring: segment 12 is segment 0 again, so no seam vertices are duplicated.
  auto at = [&](size_t ring, int seg) { return base + static_cast<int>(ring) * kSegments + seg % kSegments; };
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < kSegments; ++j) {
      int a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
      // At a pole the ring shrinks to a point. The top one drops this triangle, whose edge a-b
      // would vanish, and the bottom one drops the next, which would lose c-d.
      if (rings[i].second > 0.0f) idx.insert(idx.end(), {a, b, c});
      if (rings[i + 1].second > 0.0f) idx.insert(idx.end(), {a, c, d});
    }
}

}  // namespace

bool ColliderShape::Contains(const Vector3& p) const {
  // Undoing the pose lets the tests below work with a centred, unrotated shape.
  Vector3 local = glm::inverse(rotation) * (p - position);
  switch (kind) {
    case Kind::Box:
      return std::abs(local.x) <= halfExtents.x && std::abs(local.y) <= halfExtents.y &&
             std::abs(local.z) <= halfExtents.z;
    case Kind::Sphere:
      return glm::dot(local, local) <= radius * radius;
    case Kind::Capsule: {
      Vector3 c = ToCapsuleFrame(local, axis);
      // Subtracts the nearest point on the segment between the cap centres, which leaves a sphere
      // test. With halfLength 1, a y of 1.3 becomes 0.3 and a y of 0.7 becomes 0.
      c.y -= std::clamp(c.y, -halfLength, halfLength);
      return glm::dot(c, c) <= radius * radius;
    }
    case Kind::Mesh:
    case Kind::None:
      return false;
  }
  return false;
}

// Comparisons are exact, so even a tiny change of a dimension counts as a different size.
bool ColliderShape::SameSize(const ColliderShape& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Box:
      return halfExtents == o.halfExtents;
    case Kind::Sphere:
      return radius == o.radius;
    case Kind::Capsule:
      return radius == o.radius && halfLength == o.halfLength && axis == o.axis;
    case Kind::Mesh:
      // Compares the addresses of the buffers, not their contents.
      return vertices == o.vertices && triangles == o.triangles && scale == o.scale;
    case Kind::None:
      return true;
  }
  return false;
}

void ColliderShape::AppendTriangles(std::vector<Vector3>& out, std::vector<int>& idx) const {
  switch (kind) {
    case Kind::Box:
      AppendBox(*this, out, idx);
      break;
    case Kind::Sphere:
    case Kind::Capsule:
      AppendRounded(*this, out, idx);
      break;
    case Kind::Mesh: {
      if (!vertices || !triangles) break;
      int base = static_cast<int>(out.size());
      // Scale comes first, in the mesh's own axes, because ToWorld only rotates and moves.
      for (const Vector3& v : *vertices) out.push_back(ToWorld(v * scale));
      for (int i : *triangles) idx.push_back(base + i);
      break;
    }
    case Kind::None:
      break;
  }
}

}  // namespace engine
