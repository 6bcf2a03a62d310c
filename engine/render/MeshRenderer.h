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
  void Draw(RenderDevice& device, const Matrix4x4& viewProjection, const SceneLighting& lighting) override;

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
