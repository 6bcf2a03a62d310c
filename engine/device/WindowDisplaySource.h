// The screen facts of a windowed run: the window's size in pixels (what the game draws
// on, as a phone's screen would be) and the density and refresh rate of the display
// it is on, read from the window each time they are asked for. A display that does not
// tell its density reports 0 dpi (virtual displays such as Xvfb do not).
#pragma once

#include "engine/device/DisplayInfo.h"

namespace engine {

class WindowDisplaySource final : public DisplaySource {
 public:
  DisplayInfo Read() const override;
};

}  // namespace engine
