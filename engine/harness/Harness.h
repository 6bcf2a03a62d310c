// The test harness: a fresh headless runtime on a temporary data folder, with the
// calls game tests use: load a scene, step frames or seconds, find objects by path,
// read the store and the captured log. Modules add their own helpers beside it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"

namespace engine {

struct HarnessOptions {
  uint64_t seed = 1;
  std::filesystem::path assetDir;  // empty: the game's assets
  std::filesystem::path dataDir;   // empty: a new temporary folder, removed afterwards
  std::vector<std::pair<std::string, std::string>> settings;
  // What the game adds after the engine's modules; null: the one given to SetGame.
  GameRegistration game = nullptr;
  // Off: the headless device only counts the draws (benchmarks that read none back).
  bool recordDraws = true;
  // The time of one frame; a long test may run at a phone's 30 frames a second.
  double frameSeconds = 1.0 / 60.0;
};

class Harness {
 public:
  // Throws when the host does not start (a type name declared twice, ...).
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  // The game registration every harness of this process uses unless told otherwise;
  // the test executables' main sets it, as app/main.cpp does for the game.
  static void SetGame(GameRegistration game) { defaultGame_ = game; }

  Runtime& Rt() { return host_->Rt(); }
  EngineHost& Host() { return *host_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Loads a scene at once (outside the frame). False when it fails.
  bool LoadScene(const std::string& name);
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Steps until `done` holds or `maxSeconds` of game time have passed; returns `done()`.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  // "Root/Child/Grandchild" from a root of any live scene, inactive objects included.
  GameObject* Find(const std::string& path) const;
  template <class T>
  T* Find(const std::string& path) const {
    GameObject* go = Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }

  static bool LogContains(const std::string& text, LogLevel level = LogLevel::Info) {
    return Log::Contains(text, level);
  }

 private:
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  std::unique_ptr<EngineHost> host_;
  static inline GameRegistration defaultGame_ = nullptr;
};

}  // namespace engine
