// The home of the SDK stand-ins in one run: the house-ad network, the presenter of
// house-ad screens, consent, analytics and remote configuration, and the queue through
// which every SDK answer and event reaches the main loop. Answers never run inside the
// call that asked for them: they run at the start of a later frame, after their latency
// on the runtime's clock (simulated in headless runs).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AppStateEvents.h"
#include "engine/sdk/SdkEvent.h"
#include "engine/sdk/WallClock.h"

namespace engine {

class AdPresenter;
class AdService;
class Analytics;
class AppStateWatcher;
class Consent;
class HouseAdNetwork;
class RemoteConfig;
class UiModule;

class SdkModule : public Module {
 public:
  struct Options {
    bool headless = true;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
  };

  // House ads and the consent dialog are drawn on `ui` in a window; without it (or
  // headless) they run unseen on the headless presenter's timings.
  SdkModule(Options options, UiModule* ui);
  ~SdkModule() override;
  const char* Name() const override { return "sdk"; }
  static SdkModule* Current();
  // Current(), or null with an error naming `what` (called with no runtime running).
  static SdkModule* Require(const char* what);
  const Options& GetOptions() const { return options_; }

  // Runs due answers and events, then lets the presenter advance its screens.
  void BeginFrame() override;

  // Runs `work` on the main loop at the start of a later frame, no sooner than
  // `delaySeconds` of the runtime's unscaled clock from now.
  void Post(std::function<void()> work, double delaySeconds = 0);
  size_t Queued() const { return queue_.size(); }
  // Seconds of the runtime's unscaled clock.
  double Now() const;

  // A fresh id for a banner or a screen of this run.
  int NewId() { return ++lastId_; }

  WallClock::TimePoint UtcNow() const;
  void AdvanceClock(std::chrono::seconds by) { clockOffset_ += by; }

  HouseAdNetwork& GetNetwork() { return *network_; }
  AdPresenter& GetPresenter() { return *presenter_; }
  // Replaces the presenter (the windowed one, or a test's own).
  void SetPresenter(std::unique_ptr<AdPresenter> presenter);
  AdService& GetAds() { return *ads_; }
  Consent& GetConsent() { return *consent_; }
  Analytics& GetAnalytics() { return *analytics_; }
  RemoteConfig& GetRemoteConfig() { return *remoteConfig_; }

  SdkEvent<AppState>& AppStateChanged() { return appStateChanged_; }
  // The app-state notifier listens through a small persistent object, made on first use.
  void EnsureAppStateWatcher();
  void RaiseAppState(AppState state);

 private:
  struct Entry {
    double at;
    uint64_t seq;
    uint64_t postedFrame;
    std::function<void()> work;
  };

  Options options_;
  std::vector<Entry> queue_;
  uint64_t nextSeq_ = 0;
  int lastId_ = 0;
  WallClock::TimePoint clockStart_;
  double clockStartSeconds_ = 0;
  std::chrono::seconds clockOffset_{0};

  std::unique_ptr<HouseAdNetwork> network_;
  std::unique_ptr<AdPresenter> presenter_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<Consent> consent_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<RemoteConfig> remoteConfig_;
  SdkEvent<AppState> appStateChanged_;
  Ref<AppStateWatcher> watcher_;
};

}  // namespace engine
