// The game's host: builds a runtime with the engine's modules (AddEngineModules) and
// the game's own registration, loads the first scene and runs frames headless or in a
// window. The game (app/), the test harness and the benchmarks all start through it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HostOptions.h"
#include "engine/core/Runtime.h"

namespace engine {

// What the game adds to a runtime after the engine's modules (its own modules, if any).
using GameRegistration = void (*)(Runtime& runtime, const HostOptions& options);

class EngineHost {
 public:
  explicit EngineHost(HostOptions options, GameRegistration game = nullptr);
  ~EngineHost();

  Runtime& Rt() { return *runtime_; }
  const HostOptions& Options() const { return options_; }
  // False when the settings file was malformed (the error is logged; defaults are used).
  bool SettingsOk() const { return settingsOk_; }
  // False when start-up found a fault that makes the run meaningless, such as one type
  // name declared by two types; every fault is logged and listed here.
  bool Started() const { return startupErrors_.empty(); }
  const std::vector<std::string>& StartupErrors() const { return startupErrors_; }

  // Loads the first scene of the list; a `scene` named besides becomes the launch scene
  // (SceneManager::LaunchScene) the first scene hands over to. False when it fails.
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
  std::vector<std::string> startupErrors_;
};

}  // namespace engine
