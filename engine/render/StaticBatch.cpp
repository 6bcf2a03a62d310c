#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

FL_REGISTER(StaticBatch, Behaviour);
void StaticBatch::Reflect(FieldBuilder<StaticBatch>&) {}

void StaticBatch::Start() { Combine(); }

namespace {

// True when the object and all below it hold nothing but renderers in `merged`.
bool OnlyMergedMeshes(GameObject* go, const std::set<const Component*>& merged) {
  for (const auto& c : go->Components())
    if (!dynamic_cast<Transform*>(c.get()) && !merged.count(c.get())) return false;
  for (Transform* t : go->GetTransform()->Children())
    if (!OnlyMergedMeshes(t->GetGameObject(), merged)) return false;
  return true;
}

// A mesh placed by a matrix in the batch's frame.
struct Piece {
  Ref<Mesh> mesh;
  Matrix4x4 matrix;
};

void Merge(const std::vector<Piece>& pieces, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
  for (const Piece& piece : pieces) {
    const Mesh* mesh = piece.mesh.Get();
    if (!mesh) {
      Log::Error("static batch: a merged mesh is gone; its part of the batch is left out");
      continue;
    }
    const Matrix4x4& m = piece.matrix;
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    const uint32_t base = uint32_t(vertices.size());
    for (const MeshVertex& v : mesh->Vertices()) {
      Vector3 n = normals * v.normal;
      float len = glm::length(n);
      vertices.push_back({Vector3(m * Vector4(v.position, 1.0f)), len > 0.0f ? n / len : v.normal, v.uv});
    }
    for (uint32_t i : mesh->Indices()) indices.push_back(base + i);
  }
}

}  // namespace

int StaticBatch::Combine() {
  // Keyed by material, in the order materials first appear, so the result does not
  // depend on where anything sits in memory.
  std::vector<Material*> order;
  std::map<Material*, std::vector<Piece>> parts;
  const Matrix4x4 toLocal = GetTransform()->WorldToLocalMatrix();
  std::set<const Component*> merged;
  for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) {
    Mesh* mesh = r->GetMesh();
    Material* material = r->GetSharedMaterial();
    if (!r->IsEnabled() || !mesh || !material) continue;
    if (std::any_of(made_.begin(), made_.end(),
                    [&](const Ref<GameObject>& m) { return m.Get() == r->GetGameObject(); }))
      continue;
    if (mesh->Indices().empty()) continue;
    auto [it, fresh] = parts.try_emplace(material);
    if (fresh) order.push_back(material);
    it->second.push_back({mesh, toLocal * r->GetTransform()->LocalToWorldMatrix()});
    r->SetEnabled(false);
    merged.insert(r);
  }
  // Objects that held nothing but merged meshes (a template's tree of them too) go at
  // the end of the frame: a forest of empty objects would still be walked by every
  // search of the scene.
  std::vector<Transform*> children(GetTransform()->Children().begin(), GetTransform()->Children().end());
  for (Transform* c : children)
    if (OnlyMergedMeshes(c->GetGameObject(), merged)) Object::Destroy(c->GetGameObject());
  // A run that draws no pixels needs the merged meshes only for their bounds; their
  // vertices are merged again from the pieces if anything asks for them.
  const RenderDevice* device = RenderDevice::Current();
  const bool keepGeometry = !device || device->DrawsPixels();
  for (Material* material : order) {
    std::vector<Piece>& pieces = parts[material];
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Merge(pieces, vertices, indices);
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName("Batch " + material->Name());
    // SetGeometry turns each triangle to face its normals, which also mends the
    // winding of parts that were mirrored by a negative scale.
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    if (!keepGeometry)
      mesh->ReleaseGeometry(
          [pieces = std::move(pieces)](std::vector<MeshVertex>& v, std::vector<uint32_t>& i) { Merge(pieces, v, i); });
    GameObject* go = GameObject::Create("Batch " + material->Name(), GetTransform());
    made_.emplace_back(go);
    go->SetLayer(GetGameObject()->Layer());
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(RenderModule::Adopt(std::move(mesh)));
    renderer->SetSharedMaterial(material);
  }
  return int(merged.size());
}

}  // namespace engine
