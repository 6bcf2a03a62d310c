// Triangle meshes. The game's models are built from the engine's primitives, which
// scenes name by a bare string ("mesh": "Sphere"): Box, Sphere, Capsule, Cylinder,
// Plane, Quad and Ramp, each the size a mainstream engine gives it (unit box, sphere of
// diameter 1, capsule and cylinder 2 high, plane 10 x 10 facing up, quad 1 x 1 facing -Z,
// ramp a unit wedge rising along +Z), and scenery shapes (MeshShapes.h): Cone (1 high,
// 1 across), Pine (a crown of three stacked cones 1.6 high on y = 0) with PineSnow (the
// snow on its tiers), Rock (about 1 across, on y = 0), Fence (a section 2 long, 1 high)
// and Hill (a smooth mound 1 across and 1 high on y = 0).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Ramp, Cone, Pine, PineSnow, Rock, Fence, Hill };

class Mesh final : public Object {
 public:
  Mesh();
  ~Mesh() override;

  const std::vector<MeshVertex>& Vertices() const {
    EnsureGeometry();
    return vertices_;
  }
  const std::vector<uint32_t>& Indices() const {
    EnsureGeometry();
    return indices_;
  }
  // Sets the geometry and recomputes the bounds; triangles are turned so that their
  // front faces the side their vertex normals point to.
  void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  using Remake = std::function<void(std::vector<MeshVertex>&, std::vector<uint32_t>&)>;
  // Lets the geometry go but keeps the bounds, for a mesh that nothing draws (headless):
  // `remake` gives the same vertices and indices again whenever they are asked for.
  void ReleaseGeometry(Remake remake);
  // Whether the vertices and indices are held in memory now.
  bool GeometryInMemory() const { return !vertices_.empty() || !indices_.empty() || !remake_; }
  const Bounds& LocalBounds() const { return bounds_; }

  uint32_t GpuHandle() const { return handle_; }
  uint64_t Version() const { return version_; }
  // Goes up whenever any mesh's bounds change or a mesh goes away: while it stays the
  // same, a renderer still holding the same mesh handle has the same local box.
  static uint64_t BoundsChangeCount() { return boundsChanges_; }

  static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
  // "Box" (or "Cube"), "Sphere", ... ; nothing for other names.
  static std::optional<PrimitiveType> ParsePrimitive(const std::string& name);

 private:
  void EnsureGeometry() const;
  // Turns each triangle to face the side its vertex normals point to.
  static void FaceNormals(const std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices);

  mutable std::vector<MeshVertex> vertices_;
  mutable std::vector<uint32_t> indices_;
  Remake remake_;
  Bounds bounds_;
  uint32_t handle_;
  uint64_t version_ = 0;
  static inline uint64_t boundsChanges_ = 0;
};

}  // namespace engine
