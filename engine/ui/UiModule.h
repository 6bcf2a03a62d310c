// The UI module: the canvases, their layout each frame, hit testing and the pointer
// events that reach buttons, fields, sliders and joysticks, the keyboard focus, and the
// drawing of every canvas through the render module's hooks.
//
// Hit testing goes through the canvases from the top (overlay canvases by sorting order,
// then screen-space camera canvases) and within a canvas from the last drawn element
// back; the first shown element whose raycast-target graphic contains the point wins,
// so a blocker drawn over a button takes its clicks.
//
// Other modules build screens from the widgets like any scene does: an object with a
// Canvas (and a CanvasScaler), children with a RectTransform each and an Image, Text or
// Button on them; a higher sortingOrder puts a canvas over the game's.
//
//   GameObject* root = GameObject::Create("AdScreen");
//   root->AddComponent<RectTransform>();
//   root->AddComponent<Canvas>()->sortingOrder = 100;
//   GameObject* close = GameObject::Create("Close", root->GetTransform());
//   close->AddComponent<RectTransform>()->sizeDelta = {96, 96};
//   close->AddComponent<Image>();
//   close->AddComponent<Button>()->onClick.AddListener([] { ... });
#pragma once

#include <map>
#include <vector>

#include "engine/core/Module.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RenderModule;
struct RenderView;

class UiModule final : public Module {
 public:
  // Canvases draw through `render`'s hooks; without one they are laid out and hit
  // tested but never drawn.
  explicit UiModule(RenderModule* render);
  ~UiModule() override;
  const char* Name() const override { return "ui"; }
  static UiModule* Current();

  void BeginFrame() override;

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  struct Element {
    GameObject* object;
    Graphic* graphic;  // may be null
    Placement placement;
  };
  // The shown elements of a canvas in draw order, laid out now.
  std::vector<Element> LayoutCanvas(const Canvas& canvas) const;
  // Root screen-space canvases from the topmost down.
  std::vector<Canvas*> HitOrder() const;
  // The topmost raycast target under a screen point, or null.
  GameObject* Raycast(Vector2 screen) const;

  GameObject* Selected() const { return selected_.Get(); }
  void SetSelected(GameObject* go);

  // Geometry of the last frame of a canvas (tests read it).
  const UIGeometry* LastGeometry(const Canvas* c) const;

 private:
  RenderModule* render_;
  void HandlePointer(const PointerEvent& e);
  void DrawCanvas(const Canvas& canvas, const RenderView& view, const Matrix4x4& mvp);
  void DrawOverlay(const RenderView& view);
  void DrawForCamera(const RenderView& view);

  std::vector<Canvas*> canvases_;
  std::map<const Canvas*, UIGeometry> geometry_;
  Ref<GameObject> selected_;
  std::map<int, PointerEventData> pointers_;
  std::map<int, Ref<GameObject>> dragTargets_;
  int cameraHook_ = 0, overlayHook_ = 0;
};

}  // namespace engine
