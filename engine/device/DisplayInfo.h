// What the device knows of its screen, and where it learns it. Until a window back end
// plugs in the real display, the settings describe a phone ("screen.width",
// "screen.height", "screen.dpi", "screen.refreshNumerator", "screen.refreshDenominator";
// 1080 x 1920 pixels, 420 dpi, 60 Hz by default).
#pragma once

#include <cstdint>

namespace engine {

// A refresh rate as the display reports it, e.g. 60000 / 1001 for 59.94 Hz.
struct RefreshRate {
  uint32_t numerator = 60;
  uint32_t denominator = 1;
  double Value() const { return denominator ? static_cast<double>(numerator) / denominator : 0.0; }
};

struct DisplayInfo {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
  RefreshRate refreshRate;
};

class DisplaySource {
 public:
  virtual ~DisplaySource() = default;
  virtual DisplayInfo Read() const = 0;
};

}  // namespace engine
