// Selectable: the base of controls a player presses (buttons, input fields, sliders).
// It keeps the interactable switch and tints its target graphic by state.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  static void Reflect(FieldBuilder<ColorBlock>& f);
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  FL_OBJECT(Selectable)
 public:
  bool interactable = true;
  ColorBlock colors;

  // Switched on, shown and interactable.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  Ref<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace engine
