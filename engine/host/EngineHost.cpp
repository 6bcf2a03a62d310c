#include "engine/host/EngineHost.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Settings.h"
#include "engine/host/EngineModules.h"

namespace engine {

std::filesystem::path EngineHost::DefaultAssetDir() {
  if (const char* env = std::getenv("FROSTLANE_ASSET_DIR")) return env;
  return FROSTLANE_ASSET_DIR;
}

std::filesystem::path EngineHost::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "frostlane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "frostlane";
  return std::filesystem::temp_directory_path() / "frostlane";
}

const char* EngineHost::Version() { return FROSTLANE_VERSION; }

EngineHost::EngineHost(HostOptions options, GameRegistration game) : options_(std::move(options)) {
  if (options_.runtime.assetDir.empty()) options_.runtime.assetDir = DefaultAssetDir();
  // The game's own content comes with what this build generated for it; another
  // content folder (tests' small ones) stands alone.
  std::error_code same;
  if (options_.runtime.generatedAssetDir.empty() &&
      std::filesystem::equivalent(options_.runtime.assetDir, FROSTLANE_ASSET_DIR, same))
    options_.runtime.generatedAssetDir = FROSTLANE_GENERATED_ASSET_DIR;
  if (options_.runtime.dataDir.empty()) options_.runtime.dataDir = DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(options_.runtime.dataDir, ec);

  Settings::Reset();
  std::filesystem::path settings = options_.settingsFile;
  if (settings.empty() && std::filesystem::exists(options_.runtime.assetDir / "settings.json"))
    settings = options_.runtime.assetDir / "settings.json";
  if (!settings.empty()) {
    std::string error;
    if (!Settings::Load(settings, error)) {
      Log::Error("settings: {}; built-in defaults are used", error);
      settingsOk_ = false;
    }
  }
  Settings::SetOverrides(options_.settingOverrides);

  // Types declare themselves in their own files as their libraries load; a name taken
  // twice would make scenes build whichever type came first.
  for (const std::string& clash : TypeRegistry::Conflicts()) {
    Log::Error("start-up: {}; rename one of them", clash);
    startupErrors_.push_back(clash);
  }

  runtime_ = std::make_unique<Runtime>(options_.runtime);
  AddEngineModules(*runtime_, options_);
  if (game) game(*runtime_, options_);
}

EngineHost::~EngineHost() { runtime_.reset(); }

bool EngineHost::LoadFirstScene(const std::string& scene) {
  auto names = SceneManager::SceneNames();
  if (names.empty()) {
    Log::Error("the scene list in project.json is empty");
    return false;
  }
  if (!scene.empty() && !SceneManager::Exists(scene)) {
    Log::Error("Scene '{}' is not in the scene list", scene);
    return false;
  }
  // A scene asked for by name still starts behind the first scene: that one holds the
  // persistent managers every other scene relies on, and hands over to the one asked for.
  if (!scene.empty() && scene != names.front()) runtime_->Scenes().SetLaunchScene(scene);
  return runtime_->Scenes().LoadNow(names.front());
}

void EngineHost::RunHeadless(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Step();
}

int EngineHost::RunWindowed(int maxFrames) {
  for (const auto& m : runtime_->Modules())
    if (auto* driver = dynamic_cast<WindowDriver*>(m.get())) return driver->RunWindowLoop(*runtime_, maxFrames);
  Log::Error("this build cannot open a window; run with --headless");
  return 2;
}

}  // namespace engine
