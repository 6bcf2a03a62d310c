/*
 * Gives a test its own headless runtime: the constructor picks the data folder, starts the host
 * and turns a failed start into an exception, and the step calls then drive frames through that
 * host. The captured log is shared by the process, so building a harness empties what an earlier
 * one left there.
 */
#include "engine/harness/Harness.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <stdexcept>

namespace engine {

static std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path() /
              ("frostlane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder left by an earlier run could bear this name; it must start
  // empty.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  return base;
}

Harness::Harness(HarnessOptions options) {
  Log::SetConsole(false);
  Log::ClearCaptured();
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  }
  HostOptions host;
  host.runtime.headless = true;
  host.runtime.seed = options.seed;
  host.runtime.assetDir = options.assetDir;
  host.runtime.dataDir = dataDir_;
  host.runtime.headlessDeltaTime = options.frameSeconds;
  host.settingOverrides = options.settings;
  host.recordDraws = options.recordDraws;
  host_ = std::make_unique<EngineHost>(host, options.game ? options.game : defaultGame_);
  if (!host_->Started()) {
    std::string why;
    for (const std::string& e : host_->StartupErrors()) why += (why.empty() ? "" : "; ") + e;
    host_.reset();
    throw std::runtime_error("the engine did not start: " + why);
  }
}

Harness::~Harness() {
  // Reset by hand because members are destroyed only after this body, and the runtime must be gone
  // before its data folder is deleted.
  host_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool Harness::LoadScene(const std::string& name) { return Rt().Scenes().LoadNow(name); }

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) Rt().Step();
}

void Harness::StepSeconds(double seconds) { Rt().StepSeconds(seconds); }

bool Harness::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  double elapsed = 0;
  const double dt = Rt().Options().headlessDeltaTime;
  // `done` is tested before the limit, so success on the last allowed frame counts. At 1/60 s a
  // frame, a limit of 0.04 allows three frames.
  while (!done()) {
    if (elapsed >= maxSeconds) return false;
    Rt().Step();
    elapsed += dt;
  }
  return true;
}

GameObject* Harness::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Scene* s : const_cast<Harness*>(this)->Rt().Scenes().AllScenes())
    for (GameObject* root : s->RootObjects()) {
      if (root->Name() != head) continue;
      if (slash == std::string::npos) return root;
      // A root that lacks the child does not end the search, since another root may share its
      // name.
      if (Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
    }
  return nullptr;
}

}  // namespace engine
