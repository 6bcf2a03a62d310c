// Device services without a screen: vibration. Desktops have no motor, so a vibration
// is counted and logged.
#pragma once

namespace engine {

class Device {
 public:
  static void Vibrate();
  // Vibrations asked for in this run.
  static int VibrationCount();
};

}  // namespace engine
