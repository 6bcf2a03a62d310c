// Canvas: the root of a UI tree. Screen-space overlay canvases draw over everything,
// in sorting order; screen-space camera canvases draw after their camera's scene (and
// over a camera with a lower depth), falling back to overlay without a camera;
// world-space canvases stand in the scene (labels over racers) and are not clicked.
// The mode can change at run time. A CanvasScaler on the same object scales screen
// canvases from a reference resolution.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Behaviour {
  FL_OBJECT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  float planeDistance = 100.0f;

  Camera* GetWorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* c) { worldCamera_ = c; }
  // The camera a screen-space camera canvas really uses (null: drawn as overlay).
  Camera* EffectiveCamera() const;

  // Pixels per reference unit (screen canvases).
  float ScaleFactor() const;
  // Size in pixels of what the canvas covers (the screen, or its camera's target).
  Vector2 PixelSize() const;
  Placement RootPlacement() const;
  bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Camera> worldCamera_;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// With the screen's size: blend the width and height matches, or scale by the smaller
// of the two (Expand: the whole reference layout stays on a screen of any shape).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler final : public Behaviour {
  FL_OBJECT(CanvasScaler)
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{540.0f, 960.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, between blends them (logarithmically).
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  float Scale(Vector2 screen) const;
};

}  // namespace engine

FL_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
FL_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
FL_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand");
