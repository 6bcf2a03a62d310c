#include "engine/render/RenderEnvironment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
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
EnabledList<RenderEnvironment> gEnabled;
}  // namespace

void RenderEnvironment::OnEnable() { gEnabled.Add(this); }
void RenderEnvironment::OnDisable() { gEnabled.Remove(this); }
RenderEnvironment* RenderEnvironment::Current() { return gEnabled.First(); }

Color RenderEnvironment::SkyColor(const Vector3& direction) const {
  // The sine of the elevation against the sine of the gradient's angle: no arc sine for
  // every vertex of every frame.
  float top = std::sin(std::clamp(skyGradientAngle, 1.0f, 90.0f) * Mathf::Deg2Rad);
  float t = Mathf::Clamp01(direction.y / top);
  // Quick to leave the pale horizon, slow to reach the deepest blue.
  t = std::sqrt(t);
  return Color::Lerp(skyHorizonColor, skyTopColor, t);
}

SceneLighting SceneLightingFor(const Camera& camera) {
  SceneLighting l;
  if (Light* light = Light::Main()) {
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
  // A grid over the screen in clip space at the far plane, each vertex coloured by the
  // sky along its view ray; rows are close enough for the gradient to look smooth. It is
  // drawn after the opaque scene and tested against its depth, so the pixels that the
  // ground and the scenery cover are not shaded twice.
  constexpr int kRows = 16, kColumns = 4;
  const Matrix4x4 inverse = glm::inverse(camera.ViewProjectionMatrix());
  const Vector3 eye = camera.GetTransform()->Position();
  ImmVertex corners[kRows + 1][kColumns + 1];
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c) {
      float x = -1.0f + 2.0f * float(c) / kColumns, y = -1.0f + 2.0f * float(r) / kRows;
      Vector4 far = inverse * Vector4(x, y, 1.0f, 1.0f);
      Vector3 dir = glm::normalize(Vector3(far) / far.w - eye);
      corners[r][c] = ImmVertex{{x, y, 1.0f}, {0.5f, 0.5f}, e->SkyColor(dir)};
    }
  std::vector<ImmVertex> grid;
  grid.reserve(size_t(kRows) * kColumns * 4);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      grid.insert(grid.end(), {corners[r][c], corners[r][c + 1], corners[r + 1][c + 1], corners[r + 1][c]});
  device.DrawVertices(PrimitiveMode::Quads, grid.data(), grid.size(), module->DefaultMaterialFor("Hidden/Sky"), nullptr,
                      Matrix4x4(1.0f), false);
}

}  // namespace engine
