#include "engine/fx/UIParticle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"

namespace engine {

FL_REGISTER(UIParticle, Graphic);
void UIParticle::Reflect(FieldBuilder<UIParticle>&) {}

UIParticle::UIParticle() { raycastTarget = false; }

void UIParticle::Populate(UIGeometry& out, const Placement& pl) {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || !ps->IsActiveAndEnabled() || ps->ParticleCount() == 0) return;
  const Vector3 euler = GetTransform()->LocalEulerAngles();
  const Quaternion turn = quat::Euler(euler.x, euler.y, 0.0f);
  const Sprite* sprite = ps->sprite.Get();
  const Texture* tex = sprite && sprite->GetTexture() ? sprite->GetTexture() : Texture2D::White();
  const Vector2 uv0 = sprite ? sprite->UvMin() : Vector2(0, 0), uv1 = sprite ? sprite->UvMax() : Vector2(1, 1);
  const Vector2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
  const Color tint = DrawColor();
  for (const ParticleSystem::Particle& p : ps->Particles()) {
    const float half = ps->CurrentSize(p) * 0.5f;
    Color c = ps->CurrentColor(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (half <= 0.0f || c.a <= 0.0f) continue;
    const Vector3 at = turn * p.position;
    const float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
    // Corners bottom-left, top-left, top-right, bottom-right, turned by the particle's rotation.
    const Vector2 dx{cs, sn}, dy{-sn, cs}, centre{at.x, at.y};
    Vector3 q[4] = {pl.ToCanvas(centre - dx - dy), pl.ToCanvas(centre - dx + dy), pl.ToCanvas(centre + dx + dy),
                    pl.ToCanvas(centre + dx - dy)};
    out.AddQuad(q, uv, c, tex, GetMaterial());
  }
}

}  // namespace engine
