// Behaviours of the sample scene: a counter that a button's onClick calls, and a
// mover that drives an object with the floating joystick. They show the render and UI
// layers working end to end before the game's own scenes take over.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"

namespace engine {

class ClickCounter : public Behaviour {
  FL_OBJECT(ClickCounter)
 public:
  int clicks = 0;
  std::string prefix = "Clicks: ";
  // Bound to a button in the scene.
  void Count();

 private:
  Ref<Text> label_;
};

class JoystickMover : public Behaviour {
  FL_OBJECT(JoystickMover)
 public:
  float speed = 3.0f;  // units per second at full deflection

 protected:
  void Update() override;

 private:
  Ref<FloatingJoystick> joystick_;
};

}  // namespace engine
