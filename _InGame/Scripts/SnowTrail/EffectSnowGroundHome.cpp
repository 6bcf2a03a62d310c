/*
 * Keeps the home screen's trails going: Start prepares a stamp material, measures the mesh and
 * binds a trail texture, then Update lets the feet lay and melt stamps and redraws them.
 * Measuring, texture setup and quad drawing are SnowGround's static helpers, so changes there
 * reach this screen as well. Without a renderer, material or shader the feet are still stepped and
 * just the drawing is skipped.
 */
#include "_InGame/Scripts/SnowTrail/EffectSnowGroundHome.h"

#include "_InGame/Scripts/SnowTrail/SnowGround.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

using namespace engine;

FL_REGISTER(EffectSnowGroundHome, Behaviour);
void EffectSnowGroundHome::Reflect(FieldBuilder<EffectSnowGroundHome>& f) {
  f.Field("snowShape", &EffectSnowGroundHome::snowShape)
      .Field("snowGroundAdvance", &EffectSnowGroundHome::snowGroundAdvance);
}

void EffectSnowGroundHome::Start() {
  Renderer* renderer = GetComponent<Renderer>();
  // Without a mesh to draw on there is nothing to make; the updates then draw nowhere.
  if (!renderer) return;

  if (Shader* shader = Shader::Find(SnowGround::kFootShaderName))
    footMat = std::make_unique<Material>(shader);
  else
    Log::Error("EffectSnowGroundHome '{}': no stamp shader \"{}\"; trails are not drawn", GetTransform()->Path(),
               SnowGround::kFootShaderName);

  // The surface must be measured first, since each foot divides its own size by uvsize.
  uvsize = SnowGround::MeasureSurface(*renderer, GetTransform()->Path());
  for (FootInfo& foot : snowGroundAdvance) foot.MeasureAgainst(uvsize);
  prevPosition = GetTransform()->Position();

  Material* own = renderer->GetMaterial();
  if (!own) return;
  pathRT = SnowGround::CreatePathTexture(*own, GetGameObject()->Name() + " trail");
}

void EffectSnowGroundHome::Update() {
  const float now = Time::Elapsed();
  // Stepping and redrawing share this gate, so each redraw shows freshly stepped stamps.
  if (now - lastUpdateTime < updateInterval) return;
  lastUpdateTime = now;
  updateStepList();
  updatePathRT();
}

void EffectSnowGroundHome::updateStepList() {
  const float dt = Time::DeltaTime();
  Transform* tf = GetTransform();
  const Vector3 position = tf->Position();
  const Vector3 euler = tf->EulerAngles();
  for (FootInfo& foot : snowGroundAdvance) foot.updateStep(dt, position, euler);
}

void EffectSnowGroundHome::updatePathRT() {
  if (!pathRT || !footMat) return;
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(pathRT.get());
  GL::PushMatrix();
  GL::LoadOrtho();
  GL::SetInvertCulling(true);
  // Wiping everything is what lets shrunken and expired stamps disappear, as each redraw starts
  // from the stamp lists alone.
  GL::Clear(true, true, Color::Clear());
  for (const FootInfo& foot : snowGroundAdvance) {
    // The pass is set per foot, so one foot that cannot be drawn does not hide the others.
    if (!footMat->SetPass(0)) continue;
    footMat->SetTexture(SnowGround::kFootShapeName, foot.snowShape.Get());
    SnowGround::DrawStamps(foot);
  }
  GL::SetInvertCulling(false);
  GL::PopMatrix();
  RenderTexture::SetActive(previous);
}

void EffectSnowGroundHome::OnDestroy() {
  if (pathRT) pathRT->Release();
  pathRT.reset();
  footMat.reset();
}
