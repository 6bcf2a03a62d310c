/*
 * Works out the area a canvas covers and the size of its units. For screen canvases RootPlacement
 * divides PixelSize by ScaleFactor, which asks a CanvasScaler on the same object; world-space
 * canvases take size and pivot from their RectTransform. A canvas is registered with the UI module
 * while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

FL_REGISTER(Canvas, Behaviour);
void Canvas::Reflect(FieldBuilder<Canvas>& f) {
  f.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("worldCamera", &Canvas::worldCamera_);
}

FL_REGISTER(CanvasScaler, Behaviour);
void CanvasScaler::Reflect(FieldBuilder<CanvasScaler>& f) {
  f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::Scale(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Logarithms make doubling and halving cancel out. A 1080x480 screen against 540x960 gives w = 1
  // and h = -1, so an even match yields scale 1, where averaging the ratios 2 and 0.5 would give
  // 1.25.
  float w = std::log2(screen.x / referenceResolution.x), h = std::log2(screen.y / referenceResolution.y);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(w, h));
  return std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

void Canvas::OnEnable() {
  if (UiModule* m = UiModule::Current()) m->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiModule* m = UiModule::Current()) m->RemoveCanvas(this);
}

Camera* Canvas::EffectiveCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = worldCamera_.Get();
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

Vector2 Canvas::PixelSize() const {
  if (Camera* c = EffectiveCamera()) return {float(c->PixelWidth()), float(c->PixelHeight())};
  RenderModule* m = RenderModule::Current();
  // Without a render module a size of 1x1 keeps later divisions away from zero.
  return m ? Vector2(float(m->ScreenWidth()), float(m->ScreenHeight())) : Vector2(1.0f);
}

float Canvas::ScaleFactor() const {
  if (!IsScreenSpace()) return 1.0f;
  const CanvasScaler* s = GetComponent<CanvasScaler>();
  float f = s ? s->Scale(PixelSize()) : 1.0f;
  // A zero-sized screen can make the scale 0 or NaN. Both fail this test and become 1, which
  // RootPlacement can divide by.
  return f > 1e-6f ? f : 1.0f;
}

Placement Canvas::RootPlacement() const {
  Placement p;
  p.valid = true;
  if (IsScreenSpace()) {
    Vector2 px = PixelSize();
    float s = ScaleFactor();
    Vector2 size = px / s;
    p.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Scales first, then moves the centre. For 1080x1920 pixels at scale 2 the rectangle's corner
    // (-270, -480) becomes (-540, -960) and lands on pixel (0, 0).
    p.toCanvas =
        glm::translate(Matrix4x4(1.0f), Vector3(px * 0.5f, 0.0f)) * glm::scale(Matrix4x4(1.0f), Vector3(s, s, 1));
    return p;
  }
  const RectTransform* rt = GetComponent<RectTransform>();
  Vector2 size = rt ? rt->sizeDelta : Vector2(100.0f);
  Vector2 pivot = rt ? rt->pivot : Vector2(0.5f);
  // Places the pivot at the local origin: width 100 with pivot 0.5 starts at -50, with pivot 0 at
  // 0.
  p.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  p.toCanvas = GetTransform()->LocalToWorldMatrix();
  return p;
}

}  // namespace engine
