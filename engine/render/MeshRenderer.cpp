/*
 * Connects a mesh and a material to the device's drawing and reports the mesh's bounds, with a key
 * that tells when they may have changed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

FL_REGISTER(MeshRenderer, Renderer);
void MeshRenderer::Reflect(FieldBuilder<MeshRenderer>& f) { f.Field("mesh", &MeshRenderer::mesh_); }

Bounds MeshRenderer::LocalBounds() const {
  Mesh* m = mesh_.Get();
  return m ? m->LocalBounds() : Bounds{};
}

uint64_t MeshRenderer::LocalBoundsKey() const {
  // Comparing handles needs no registry look-up, and the mesh's own memory is not read.
  if (!(mesh_ == keyMesh_) || keyChanges_ != Mesh::BoundsChangeCount()) {
    keyMesh_ = mesh_;
    keyChanges_ = Mesh::BoundsChangeCount();
    ++key_;
  }
  return key_;
}

void MeshRenderer::Draw(RenderDevice& device, const Matrix4x4& viewProjection, const SceneLighting& lighting) {
  Mesh* mesh = mesh_.Get();
  Material* mat = GetSharedMaterial();
  // A missing material is replaced by the default one; a missing mesh draws nothing.
  if (!mat) mat = RenderModule::Current()->DefaultMaterial();
  if (!mesh || !mat) return;
  device.DrawMesh(*mesh, *mat, GetTransform()->LocalToWorldMatrix(), viewProjection, lighting);
}

}  // namespace engine
