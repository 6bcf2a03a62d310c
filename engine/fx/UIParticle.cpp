#include "engine/fx/UIParticle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

FL_REGISTER(UIParticle, Graphic);
void UIParticle::Reflect(FieldBuilder<UIParticle>&) {}

UIParticle::UIParticle() { raycastTarget = false; }

void UIParticle::Populate(UIGeometry& out, const Placement& pl) {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || !ps->IsActiveAndEnabled() || ps->ParticleCount() == 0) return;
  const Sprite* sprite = ps->sprite.Get();
  const Texture* tex = sprite && sprite->GetTexture() ? sprite->GetTexture() : Texture2D::White();
  const Vector2 uv0 = sprite ? sprite->UvMin() : Vector2(0, 0), uv1 = sprite ? sprite->UvMax() : Vector2(1, 1);
  const Vector2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
  const Color tint = DrawColor();
  // Canvas units to canvas space: the length of the placement's x axis, which no
  // rotation changes.
  const float scale = glm::length(Vector3(pl.toCanvas[0]));
  for (const ParticleSystem::Particle& p : ps->Particles()) {
    const float half = ps->CurrentSize(p) * 0.5f * scale;
    Color c = ps->CurrentColor(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (half <= 0.0f || c.a <= 0.0f) continue;
    // The particle's place through the element's whole pose, then a quad flat on the canvas.
    const Vector3 at = Vector3(pl.toCanvas * Vector4(p.position, 1.0f));
    const float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
    const Vector3 dx{cs, sn, 0}, dy{-sn, cs, 0}, centre{at.x, at.y, 0};
    // Corners bottom-left, top-left, top-right, bottom-right.
    Vector3 q[4] = {centre - dx - dy, centre - dx + dy, centre + dx + dy, centre + dx - dy};
    out.AddQuad(q, uv, c, tex, GetMaterial());
  }
}

}  // namespace engine
