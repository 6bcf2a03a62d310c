// A collider made of triangles, for static ground and ramps (it may also move with a
// kinematic body, never with a dynamic one). `triangles` holds three vertex indices per
// triangle; a front face has (v1 - v0) x (v2 - v0) pointing out, i.e. its corners run
// clockwise seen from the front. Raycasts do not hit back faces. A mesh whose indices do
// not fit its vertices is reported in the log and takes no part in physics.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
  FL_OBJECT(MeshCollider)
 public:
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

 protected:
  void DescribeShape(ColliderShape& shape, const Vector3& scale) const override;

 private:
  bool IsValid() const;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  mutable bool reportedInvalid_ = false;
};

}  // namespace engine
