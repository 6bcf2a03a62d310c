#include "engine/render/RenderEnvironment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

FL_REGISTER(RenderEnvironment, Behaviour);
void RenderEnvironment::Reflect(FieldBuilder<RenderEnvironment>& f) {
  f.Field("ambientSkyColor", &RenderEnvironment::ambientSkyColor)
      .Field("ambientGroundColor", &RenderEnvironment::ambientGroundColor)
      .Field("fog", &RenderEnvironment::fog)
      .Field("fogColor", &RenderEnvironment::fogColor)
      .Field("fogStartDistance", &RenderEnvironment::fogStartDistance)
      .Field("fogEndDistance", &RenderEnvironment::fogEndDistance)
      .Field("fogDensity", &RenderEnvironment::fogDensity)
      .Field("skyHorizonColor", &RenderEnvironment::skyHorizonColor)
      .Field("skyTopColor", &RenderEnvironment::skyTopColor)
      .Field("skyGradientAngle", &RenderEnvironment::skyGradientAngle);
}

namespace {
// Enabled environments in the order they came; the first counts.
std::vector<Ref<RenderEnvironment>>& Enabled() {
  static std::vector<Ref<RenderEnvironment>> list;
  return list;
}
}  // namespace

void RenderEnvironment::OnEnable() { Enabled().emplace_back(this); }

void RenderEnvironment::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<RenderEnvironment>& r) { return !r.Get() || r.Get() == this; });
}

RenderEnvironment* RenderEnvironment::Current() {
  auto& list = Enabled();
  // Refs of an earlier runtime or of destroyed objects test empty; drop them.
  std::erase_if(list, [](const Ref<RenderEnvironment>& r) { return !r.Get(); });
  return list.empty() ? nullptr : list.front().Get();
}

Color RenderEnvironment::SkyColor(const Vector3& direction) const {
  float elevation = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float t = Mathf::Clamp01(elevation / std::max(1.0f, skyGradientAngle));
  // Quick to leave the pale horizon, slow to reach the deepest blue.
  t = std::sqrt(t);
  return Color::Lerp(skyHorizonColor, skyTopColor, t);
}

SceneLighting SceneLightingFor(const Camera& camera) {
  SceneLighting l;
  if (Light* light = FindObjectOfType<Light>(); light && light->IsEnabled()) {
    l.direction = light->GetTransform()->Forward();
    l.color = {light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity,
               1};
  }
  l.ambientSky = l.ambientGround = l.ambient;
  l.cameraPosition = camera.GetTransform()->Position();
  if (RenderEnvironment* e = RenderEnvironment::Current()) {
    l.ambientSky = e->ambientSkyColor;
    l.ambientGround = e->ambientGroundColor;
    l.ambient = Color::Lerp(e->ambientGroundColor, e->ambientSkyColor, 0.5f);
    if (e->fog && e->fogEndDistance > e->fogStartDistance) {
      l.fogColor = e->fogColor;
      l.fogColor.a = Mathf::Clamp01(e->fogDensity);
      l.fogStart = e->fogStartDistance;
      l.fogEnd = e->fogEndDistance;
    }
  }
  return l;
}

void DrawSky(RenderDevice& device, const Camera& camera) {
  RenderEnvironment* e = RenderEnvironment::Current();
  RenderModule* module = RenderModule::Current();
  if (!e || !module) return;
  // A grid over the screen in clip space, each vertex coloured by the sky along its
  // view ray; rows are close enough for the gradient to look smooth.
  constexpr int kRows = 24, kColumns = 4;
  const Matrix4x4 inverse = glm::inverse(camera.ViewProjectionMatrix());
  const Vector3 eye = camera.GetTransform()->Position();
  auto vertex = [&](int c, int r) {
    float x = -1.0f + 2.0f * float(c) / kColumns, y = -1.0f + 2.0f * float(r) / kRows;
    Vector4 far = inverse * Vector4(x, y, 1.0f, 1.0f);
    Vector3 dir = glm::normalize(Vector3(far) / far.w - eye);
    return ImmVertex{{x, y, 0.0f}, {0.5f, 0.5f}, e->SkyColor(dir)};
  };
  std::vector<ImmVertex> grid;
  grid.reserve(size_t(kRows) * kColumns * 4);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      grid.insert(grid.end(), {vertex(c, r), vertex(c + 1, r), vertex(c + 1, r + 1), vertex(c, r + 1)});
  device.DrawVertices(PrimitiveMode::Quads, grid.data(), grid.size(), module->DefaultMaterialFor("UI/Default"), nullptr,
                      Matrix4x4(1.0f), false);
}

}  // namespace engine
