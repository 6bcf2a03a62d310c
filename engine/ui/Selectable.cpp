/*
 * Tracks whether the control is pressed through pointer events and, on each Update, pushes the
 * matching colour to the target graphic. Colour changes therefore show at the next Update, not at
 * once.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

void ColorBlock::Reflect(FieldBuilder<ColorBlock>& f) {
  f.Field("normalColor", &ColorBlock::normalColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

FL_REGISTER(Selectable, Behaviour);
void Selectable::Reflect(FieldBuilder<Selectable>& f) {
  f.Field("interactable", &Selectable::interactable)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic_);
}

Graphic* Selectable::TargetGraphic() const {
  // An assigned graphic wins; otherwise one on the same object is used, if there is one.
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

// Doesn't test interactable, so a control switched off during a press is still released.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::Update() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  // Disabled outranks pressed.
  const Color& c = !interactable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
  float m = colors.colorMultiplier;
  // Channels are capped at 1: 0.78 with a multiplier of 1.5 would be 1.17.
  g->SetTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

}  // namespace engine
