// Triangle meshes. The game's models are built from the engine's primitives, which
// scenes name by a bare string ("mesh": "Sphere"): Box, Sphere, Capsule, Cylinder,
// Plane, Quad and Ramp, each the size a mainstream engine gives it (unit box, sphere of
// diameter 1, capsule and cylinder 2 high, plane 10 x 10 facing up, quad 1 x 1 facing -Z,
// ramp a unit wedge rising along +Z), and scenery shapes (MeshShapes.h): Cone (1 high,
// 1 across), Pine (a crown of three stacked cones 1.6 high on y = 0) with PineSnow (the
// snow on its tiers), Rock (about 1 across, on y = 0), Fence (a section 2 long, 1 high)
// and Hill (a smooth mound 1 across and 1 high on y = 0).
#pragma once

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

  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  // Sets the geometry and recomputes the bounds; triangles are turned so that their
  // front faces the side their vertex normals point to.
  void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
  const Bounds& LocalBounds() const { return bounds_; }

  uint32_t GpuHandle() const { return handle_; }
  uint64_t Version() const { return version_; }

  static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
  // "Box" (or "Cube"), "Sphere", ... ; nothing for other names.
  static std::optional<PrimitiveType> ParsePrimitive(const std::string& name);

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint32_t handle_;
  uint64_t version_ = 0;
};

}  // namespace engine
