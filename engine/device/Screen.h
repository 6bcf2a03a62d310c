// The screen the game runs on: size in pixels, density and refresh rate.
#pragma once

#include "engine/device/DisplayInfo.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // Dots per inch; the game tells phones from tablets by the diagonal in inches.
  static float Dpi();
  static RefreshRate CurrentRefreshRate();
};

}  // namespace engine
