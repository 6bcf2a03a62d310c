/*
 * Keeps a triangle mesh and lends it to physics, checking the indices at each shape request so
 * that a broken mesh yields kind None.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

FL_REGISTER(MeshCollider, Collider);
void MeshCollider::Reflect(FieldBuilder<MeshCollider>& f) {
  f.Field("vertices", &MeshCollider::vertices_).Field("triangles", &MeshCollider::triangles_);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // A replacement mesh that is broken too gets its own log entry.
  reportedInvalid_ = false;
  NotifyShapeChanged();
}

bool MeshCollider::IsValid() const {
  const int n = static_cast<int>(vertices_.size());
  // With 4 vertices, {0, 1, 2} passes, {0, 1, 4} fails on its last index and {0, 1, 2, 3} on its
  // length.
  return !triangles_.empty() && triangles_.size() % 3 == 0 &&
         std::all_of(triangles_.begin(), triangles_.end(), [n](int i) { return i >= 0 && i < n; });
}

void MeshCollider::DescribeShape(ColliderShape& s, const Vector3& scale) const {
  if (!IsValid()) {
    if (!reportedInvalid_)
      Log::Error("MeshCollider on '{}': {} indices do not make triangles of its {} vertices; it is left out of physics",
                 GetGameObject() ? GetGameObject()->Name() : std::string("?"), triangles_.size(), vertices_.size());
    reportedInvalid_ = true;
    s.kind = ColliderShape::Kind::None;
    return;
  }
  s.kind = ColliderShape::Kind::Mesh;
  // Borrowed, not copied: the shape must not outlive this collider.
  s.vertices = &vertices_;
  s.triangles = &triangles_;
  for (int i = 0; i < 3; ++i) s.scale[i] = ColliderShape::Clamp(scale[i]);
}

}  // namespace engine
