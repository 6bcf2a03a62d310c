/*
 * Builds and owns the SDK parts of one run, keeps their clocks and delivers their answers through
 * one queue. Post stamps work with a due time, a sequence number and the current frame; BeginFrame
 * takes out what is due, runs it in order and then ticks the presenter. Now times the queue in
 * runtime seconds, while UtcNow gives calendar time, simulated when headless.
 */
#include "engine/sdk/SdkModule.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/sdk/AdService.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AppStateWatcher.h"
#include "engine/sdk/Consent.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/sdk/UiAdPresenter.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

const SettingsDeclaration kSettings{{"clock.headlessStart", SettingType::String}};

// Keeps an exception inside its own callback, so the other work due this frame and the presenter's
// tick still run.
void RunGuarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Log::Error("an SDK callback threw: {}", e.what());
  } catch (...) {
    Log::Error("an SDK callback threw an unknown exception");
  }
}
}  // namespace

SdkModule::SdkModule(Options options, UiModule* ui) : options_(std::move(options)) {
  clockStart_ = std::chrono::system_clock::now();
  if (options_.headless) {
    std::string start = Settings::GetString("clock.headlessStart");
    if (auto t = WallClock::ParseIso8601(start))
      clockStart_ = *t;
    else if (!start.empty())
      Log::Error("setting \"clock.headlessStart\" must be an ISO 8601 time such as 2025-01-31T08:00:00Z");
  }
  // The runtime's clock may already be past zero, so UtcNow counts from this reading.
  clockStartSeconds_ = Now();

  network_ = std::make_unique<HouseAdNetwork>();
  // A window draws house ads on the UI layer. Without one (or without the UI module)
  // they run unseen on the headless presenter's timings; a window that cannot draw
  // them leaves the consent dialog unanswered: no answer is stored for a player who
  // never saw the question.
  if (!options_.headless && ui) {
    presenter_ = std::make_unique<UiAdPresenter>();
  } else {
    if (!options_.headless)
      Log::Warning("ads: no on-screen presenter in this build; house ads are not drawn and consent is not asked");
    presenter_ = std::make_unique<HeadlessAdPresenter>(options_.headless);
  }
  ads_ = std::make_unique<AdService>();
  consent_ = std::make_unique<Consent>(options_.dataDir / "consent.json");
  std::filesystem::path analyticsFile = Settings::GetString("analytics.file", "analytics.jsonl");
  analytics_ =
      std::make_unique<Analytics>(analyticsFile.is_absolute() ? analyticsFile : options_.dataDir / analyticsFile);
  remoteConfig_ = std::make_unique<RemoteConfig>(options_.assetDir);
}

SdkModule::~SdkModule() {
  // Queued answers may hold ads; they go before the parts they would report to.
  queue_.clear();
}

SdkModule* SdkModule::Current() { return Runtime::CurrentModule<SdkModule>(); }

SdkModule* SdkModule::Require(const char* what) {
  SdkModule* sdk = Current();
  if (!sdk) Log::Error("{} used with no SDK module running; nothing happens", what);
  return sdk;
}

double SdkModule::Now() const {
  Runtime* rt = Runtime::Current();
  return rt ? rt->TimeData().unscaledTime : 0.0;
}

WallClock::TimePoint SdkModule::UtcNow() const {
  if (!options_.headless) return std::chrono::system_clock::now() + clockOffset_;
  // With a start of 08:00:00, clockStartSeconds_ 2 and Now() 32, 30 seconds have passed and the
  // result is 08:00:30; AdvanceClock by 60 seconds makes it 08:01:30.
  auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(Now() - clockStartSeconds_));
  return clockStart_ + elapsed + clockOffset_;
}

void SdkModule::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
  // Null is ignored, because BeginFrame and GetPresenter use presenter_ without a check.
  if (presenter) presenter_ = std::move(presenter);
}

void SdkModule::Post(std::function<void()> work, double delaySeconds) {
  queue_.push_back({Now() + std::max(0.0, delaySeconds), nextSeq_++, Time::FrameCount(), std::move(work)});
}

void SdkModule::BeginFrame() {
  const double now = Now();
  const uint64_t frame = Time::FrameCount();
  // Work posted during this frame waits even with no delay, so a callback that posts again cannot
  // run twice in one frame. The 1e-9 absorbs rounding in the due time.
  auto waiting = [&](const Entry& e) { return e.postedFrame >= frame || e.at > now + 1e-9; };
  auto split = std::stable_partition(queue_.begin(), queue_.end(), waiting);
  // Due entries leave queue_ before any of them runs: their work may call Post, which can
  // reallocate the vector.
  std::vector<Entry> due(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
  queue_.erase(split, queue_.end());
  // Earlier due times go first, and equal ones keep their posting order: work due at 1.2 s runs
  // before work due at 1.3 s even when one frame covers both.
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  for (Entry& e : due) RunGuarded(e.work);
  presenter_->Tick(now);
}

void SdkModule::EnsureAppStateWatcher() {
  if (watcher_) return;
  GameObject* go = GameObject::Create("AppStateWatcher");
  watcher_ = go->AddComponent<AppStateWatcher>();
  Object::DontDestroyOnLoad(go);
}

void SdkModule::RaiseAppState(AppState state) {
  // Handlers are invoked from BeginFrame, not inside the caller. Capturing this is sound because
  // the queue belongs to this module and is cleared in its destructor.
  Post([this, state] { appStateChanged_.Invoke(state); });
}

}  // namespace engine
