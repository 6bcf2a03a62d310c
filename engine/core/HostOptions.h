// What a run of the engine is started with: the runtime's options plus the window,
// settings and screenshot choices of the host. Modules read it when they are created.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

struct HostOptions {
  RuntimeOptions runtime;
  std::filesystem::path settingsFile;  // empty: assets/settings.json when it exists
  std::vector<std::pair<std::string, std::string>> settingOverrides;
  int windowWidth = 540;
  int windowHeight = 960;
  std::filesystem::path screenshotFile;  // windowed: write frame `screenshotFrame` as PNG
  int screenshotFrame = -1;
  // Headless: keep the draw calls and their vertices for tests to read. Off, the device
  // only counts them (the game's own headless runs read nothing back).
  bool recordDraws = true;
};

}  // namespace engine
