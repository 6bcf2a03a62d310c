// Builds a runtime with every linked engine module for the game, the tests and the
// benchmarks, loads the first scene and runs frames headless or in a window.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HostOptions.h"
#include "engine/core/Runtime.h"

namespace engine {

class EngineHost {
 public:
  explicit EngineHost(HostOptions options);
  ~EngineHost();

  Runtime& Rt() { return *runtime_; }
  const HostOptions& Options() const { return options_; }
  // False when the settings file was malformed (the error is logged; defaults are used).
  bool SettingsOk() const { return settingsOk_; }

  // Loads `scene`, or the first scene of the list when empty. False when it fails.
  bool LoadFirstScene(const std::string& scene);
  // Headless frames on simulated time.
  void RunHeadless(int frames);
  // Windowed frames; fails with a message when no module can open a window.
  int RunWindowed(int maxFrames);

  static std::filesystem::path DefaultAssetDir();
  static std::filesystem::path DefaultDataDir();
  static const char* Version();

 private:
  HostOptions options_;
  std::unique_ptr<Runtime> runtime_;
  bool settingsOk_ = true;
};

}  // namespace engine
