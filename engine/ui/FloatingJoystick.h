// FloatingJoystick: an on-screen stick that appears where the finger goes down inside
// its area and follows the drag. The handle stays within the background's radius
// (times handleRange); the input is the offset over that radius, at most length 1,
// and zero inside the dead zone or while nothing presses it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class FloatingJoystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
  FL_OBJECT(FloatingJoystick)
 public:
  float handleRange = 1.0f;
  float deadZone = 0.0f;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vector2 Direction() const { return input_; }
  bool IsHeld() const { return held_; }

  RectTransform* Background() const { return background_.Get(); }
  // The background (shown while held) and the handle inside it.
  void SetParts(RectTransform* background, RectTransform* handle);
  RectTransform* Handle() const { return handle_.Get(); }

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  // Radius of the background on the screen, in pixels.
  float ScreenRadius() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Release();
  Ref<RectTransform> background_;
  Ref<RectTransform> handle_;
  Vector2 input_{0.0f};
  bool held_ = false;
};

}  // namespace engine
