/*
 * Keeps one finger down across Steer calls: the first finds the stick, presses and steps a frame,
 * and later ones only queue a move for the caller's next step.
 */
#include "engine/harness/JoystickDriver.h"

#include "engine/render/Input.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool JoystickDriver::Steer(Vector2 direction) {
  if (!holding_) {
    GameObject* go = h_.Find(path_);
    auto* stick = go ? go->GetComponent<FloatingJoystick>() : nullptr;
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!stick || !rt) {
      Log::Error("JoystickDriver: no joystick at \"{}\"", path_);
      return false;
    }
    centre_ = rt->ScreenCenter();
    Input::PointerDown(kFinger, centre_);
    h_.Step();
    radius_ = stick->ScreenRadius();
    holding_ = true;
  }
  direction = vec2::ClampMagnitude(direction, 1.0f);
  at_ = centre_ + direction * radius_;
  Input::PointerMove(kFinger, at_);
  return true;
}

void JoystickDriver::Release() {
  if (!holding_) return;
  // No frame runs here, so the stick sees the release at the caller's next step.
  Input::PointerUp(kFinger, at_);
  holding_ = false;
}

}  // namespace engine
