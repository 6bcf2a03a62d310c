/*
 * Takes each screen fact from a new reading of the current DeviceModule's display; without a
 * module the DisplayInfo defaults apply.
 */
#include "engine/device/Screen.h"

#include "engine/device/DeviceModule.h"

namespace engine {

static DisplayInfo Info() {
  DeviceModule* m = DeviceModule::Current();
  return m ? m->Display() : DisplayInfo{};
}

int Screen::Width() { return Info().width; }
int Screen::Height() { return Info().height; }
float Screen::Dpi() { return Info().dpi; }
RefreshRate Screen::CurrentRefreshRate() { return Info().refreshRate; }

}  // namespace engine
