// Steers a floating joystick continuously from a test or a benchmark: the finger goes
// down once at the centre of the joystick's area and then only moves, so the stick never
// reads as released between two steering changes (UiDriver::HoldJoystick presses anew on
// every call). Moves are applied at the next frame, as a player's would be.
#pragma once

#include <string>

#include "engine/harness/Harness.h"
#include "engine/math/Vector3.h"

namespace engine {

class JoystickDriver {
 public:
  JoystickDriver(Harness& harness, std::string path) : h_(harness), path_(std::move(path)) {}
  ~JoystickDriver() { Release(); }

  // Holds the stick `direction` (length 1 = the background's radius, clamped). The first
  // call presses the finger and runs one frame for the press to land. False (logged) when
  // there is no joystick at the path.
  bool Steer(Vector2 direction);
  void Release();
  bool Holding() const { return holding_; }

 private:
  static constexpr int kFinger = 8;
  Harness& h_;
  std::string path_;
  Vector2 centre_{0.0f};
  Vector2 at_{0.0f};
  float radius_ = 0;
  bool holding_ = false;
};

}  // namespace engine
