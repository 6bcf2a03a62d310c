// Graphic: the base of UI elements that draw (images, texts) and of raycast targets.
// An element is hit when it is shown, its graphic is enabled with raycastTarget set,
// and the point lies in its rectangle; transparent graphics still catch clicks, so a
// full-screen image with a dim colour blocks what lies under it. Its `color` is what
// colour and alpha tweens animate (Colorable), on images and texts alike.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Colorable.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Graphic : public Behaviour, public Colorable {
  FL_OBJECT(Graphic)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  Material* GetMaterial() const { return material_.Get(); }
  void SetMaterial(Material* m) { material_ = m; }
  // A colour multiplied in on top of `color`; buttons use it for their state tint.
  void SetTint(const Color& tint) { tint_ = tint; }
  const Color& Tint() const { return tint_; }
  Color DrawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }
  RectTransform* GetRectTransform() const { return GetComponent<RectTransform>(); }

  // Adds this element's triangles, in canvas space, for its placement.
  virtual void Populate(UIGeometry& /*out*/, const Placement& /*placement*/) {}

 private:
  Ref<Material> material_;
  Color tint_ = Color::White();
};

}  // namespace engine
