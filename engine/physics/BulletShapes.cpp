/*
 * Makes the Bullet counterpart of a collider shape, or resizes one in place when only a sphere's
 * radius differs. Dimensions arrive scaled and clamped, so mesh vertices alone are scaled here. A
 * mesh shape reads from buffers kept in the same BulletShape, which must live as long as the shape
 * does.
 */
#include "engine/physics/BulletShapes.h"

#include <algorithm>

namespace engine {

namespace {

// Bullet keeps a margin inside convex shapes; it must stay below the shape's own size.
constexpr float kBoxMargin = 0.04f;

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderShape& s) {
  // Bullet's height runs between the cap centres: halfLength 0.5 and radius 0.5 give 1 here,
  // though the capsule measures 2 end to end.
  const float height = 2.0f * s.halfLength;
  if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, height);
  if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, height);
  return std::make_unique<btCapsuleShape>(s.radius, height);
}

}  // namespace

BulletShape BulletShapes::Make(const ColliderShape& s) {
  BulletShape out;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
      // A smallest half extent of 0.01 gets a margin of 0.005 instead of 0.04.
      box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(s.radius);
      break;
    case ColliderShape::Kind::Capsule:
      out.shape = MakeCapsule(s);
      break;
    case ColliderShape::Kind::Mesh: {
      // A mesh without data leaves the shape null, just like None.
      if (!s.vertices || !s.triangles || s.triangles->empty()) break;
      out.meshVertices.reserve(s.vertices->size() * 3);
      for (const Vector3& v : *s.vertices) {
        Vector3 w = v * s.scale;
        out.meshVertices.insert(out.meshVertices.end(), {w.x, w.y, w.z});
      }
      // Both buffers must be complete before the array is made: Bullet keeps raw pointers into
      // them and a later reallocation would leave those dangling.
      out.meshIndices = *s.triangles;
      out.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out.meshIndices.size() / 3), out.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(s.vertices->size()), out.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
      break;
    }
    case ColliderShape::Kind::None:
      break;
  }
  return out;
}

bool BulletShapes::Resize(BulletShape& current, const ColliderShape& before, const ColliderShape& after) {
  // A growing ball changes every frame: its sphere is resized rather than replaced.
  if (after.kind == ColliderShape::Kind::Sphere && before.kind == ColliderShape::Kind::Sphere && current.shape) {
    // The cast relies on `current` having been made for `before`.
    static_cast<btSphereShape*>(current.shape.get())->setUnscaledRadius(after.radius);
    return true;
  }
  return false;
}

}  // namespace engine
