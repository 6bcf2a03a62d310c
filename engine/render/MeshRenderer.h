// Draws a mesh (a primitive by name, "mesh": "Sphere") with its material at its
// object's transform.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  FL_OBJECT(MeshRenderer)
 public:
  Mesh* GetMesh() const { return mesh_.Get(); }
  void SetMesh(Mesh* m) { mesh_ = m; }
  Bounds LocalBounds() const override;
  uint64_t LocalBoundsKey() const override;
  void Draw(RenderDevice& device, const Matrix4x4& viewProjection, const SceneLighting& lighting) override;

 private:
  Ref<Mesh> mesh_;
  // LocalBoundsKey's memory: the handle and the mesh change count it was given for.
  mutable Ref<Mesh> keyMesh_;
  mutable uint64_t keyChanges_ = UINT64_MAX;
  mutable uint64_t key_ = 0;
};

}  // namespace engine
