// UI helpers for tests on the harness: click an element by its object path, type into
// an input field, hold the floating joystick at a direction, read texts and whether an
// element can be seen. Input goes through the same path as a player's (pointer events
// applied at the next frame), so blockers, hidden objects and switched-off buttons
// behave as they would on screen.
#pragma once

#include <string>

#include "engine/harness/Harness.h"
#include "engine/math/Vector3.h"
#include "engine/render/Input.h"

namespace engine {

class UiDriver {
 public:
  explicit UiDriver(Harness& harness) : h_(harness) {}

  // Presses and releases the pointer at the element's centre, a frame each. False (with
  // the reason logged) when something else is topmost there or the element is not shown.
  bool Click(const std::string& path);
  // The object a press at the element's centre would hit, or null.
  GameObject* HitAt(const std::string& path) const;
  // Clicks the field to focus it, types `text` and runs a frame.
  bool Type(const std::string& path, const std::string& text);
  void PressKey(Key key);
  // Puts a finger down at the centre of the joystick's area and drags it `direction`
  // (length 1 = the background's radius); the finger stays down until Release.
  bool HoldJoystick(const std::string& path, Vector2 direction);
  void ReleaseJoystick();

  // The text of the Text on the object (or the first one below it), tags removed.
  std::string TextOf(const std::string& path) const;
  // Shown: active, under an enabled canvas, not scaled to nothing and not transparent.
  bool IsVisible(const std::string& path) const;

 private:
  Harness& h_;
  Vector2 joystickAt_{0.0f};
  bool holding_ = false;
};

}  // namespace engine
