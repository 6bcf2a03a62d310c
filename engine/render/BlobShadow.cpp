/*
 * Draws a flat, soft-edged disc under an object once per frame. LateUpdate asks FindPlacement for
 * the position, size and darkness, then draws a mesh and texture shared by all shadows with a
 * material of its own, since each shadow has its own colour and fade. The ground is judged by
 * renderers' bounding boxes, not by their triangles or by physics.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

FL_REGISTER(BlobShadow, Behaviour);
void BlobShadow::Reflect(FieldBuilder<BlobShadow>& f) {
  f.Field("radius", &BlobShadow::radius)
      .Field("color", &BlobShadow::color)
      .Field("fadeHeight", &BlobShadow::fadeHeight)
      .Field("maxDistance", &BlobShadow::maxDistance)
      .Field("groundLayers", &BlobShadow::groundLayers);
}

// Defined here because the header only declares Material, and destroying the unique_ptr needs the
// full type.
BlobShadow::~BlobShadow() = default;

namespace {

constexpr float kLift = 0.03f;

// The disc and its soft texture, shared by every shadow of the scene.
struct SharedParts {
  Ref<Mesh> mesh;
  Ref<Texture2D> texture;
};

// Each part is built on first use, and again whenever its reference reads null.
SharedParts& Parts() {
  static SharedParts parts;
  if (!parts.mesh.Get()) {
    auto m = Mesh::CreatePrimitive(PrimitiveType::Plane);
    m->SetName("BlobShadowDisc");
    parts.mesh = RenderModule::Adopt(std::move(m));
  }
  if (!parts.texture.Get()) {
    constexpr int kSize = 64;
    auto t = std::make_unique<Texture2D>(kSize, kSize, Color{1, 1, 1, 0});
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Distance from the pixel's centre to the texture's centre, 1 at the edge. Halfway out a
        // is 0.5 and the alpha 0.25 * 2 = 0.5; in the corners r passes 1 and the clamp gives 0.
        float r = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
        float a = Mathf::Clamp01(1.0f - r);
        t->SetPixel(x, y, Color{1, 1, 1, a * a * (3.0f - 2.0f * a)});
      }
    t->SetName("BlobShadowTexture");
    parts.texture = RenderModule::Adopt(std::move(t));
  }
  return parts;
}

}  // namespace

bool BlobShadow::FindPlacement(Placement& out) const {
  RenderModule* module = RenderModule::Current();
  if (!module) return false;
  const Transform* self = GetTransform();
  const Vector3 p = self->Position();
  bool found = false;
  float ground = 0.0f;
  for (Renderer* r : module->Renderers()) {
    GameObject* go = r->GetGameObject();
    if (!r->IsEnabled() || !go->ActiveInHierarchy() || !groundLayers.Contains(go->Layer())) continue;
    // The object's own renderers and those of its children would otherwise catch the shadow.
    if (r->GetTransform() == self || r->GetTransform()->IsChildOf(self)) continue;
    const Bounds b = r->GetBounds();
    const Vector3 mn = b.Min(), mx = b.Max();
    if (p.x < mn.x || p.x > mx.x || p.z < mn.z || p.z > mx.z) continue;
    // A top a hair above the object's origin still counts: feet rest on the ground.
    if (mx.y > p.y + 0.05f || mx.y < p.y - maxDistance) continue;
    if (!found || mx.y > ground) ground = mx.y, found = true;
  }
  if (!found) return false;
  // The ground may lie up to 0.05 above the origin, which must not count as a negative height.
  const float height = std::max(0.0f, p.y - ground);
  // With the default fields and a scale of 1, a height of 3 gives fade 0.5, radius 0.5 * 0.8 = 0.4
  // and alpha 0.35 * 0.5 = 0.175. A fadeHeight of 0 or less turns fading off.
  const float fade = fadeHeight > 0.0f ? 1.0f - height / fadeHeight : 1.0f;
  if (fade <= 0.0f) return false;
  const Vector3 scale = self->LossyScale();
  out.centre = {p.x, ground + kLift, p.z};
  out.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.z)) * (0.6f + 0.4f * fade);
  out.alpha = color.a * fade;
  return out.radius > 0.0f;
}

void BlobShadow::LateUpdate() {
  RenderDevice* device = RenderDevice::Current();
  RenderModule* module = RenderModule::Current();
  if (!device || !module || !device->DrawsPixels()) return;
  Placement at;
  if (!FindPlacement(at)) return;
  SharedParts& parts = Parts();
  if (!material_) {
    material_ = std::make_unique<Material>(module->FindShader("Unlit/Transparent"));
    material_->SetMainTexture(parts.texture.Get());
  }
  material_->SetColor({color.r, color.g, color.b, at.alpha});
  // The plane primitive is 10 units across.
  const float s = at.radius * 2.0f / 10.0f;
  // Only x and z are scaled, and the object's rotation is left out, so the disc stays level. A
  // radius of 0.4 gives s = 0.08, which makes the plane 0.8 across.
  Matrix4x4 m(1.0f);
  m[0][0] = s;
  m[2][2] = s;
  m[3] = Vector4(at.centre, 1.0f);
  Graphics::DrawMesh(parts.mesh.Get(), m, material_.get());
}

}  // namespace engine
