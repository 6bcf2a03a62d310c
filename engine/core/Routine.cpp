/*
 * Runs coroutines in steps across frames. Start puts a coroutine into an entry and resumes it at
 * once; when it waits, SuspendCurrent or SuspendExternal records the suspended handle and the wait
 * on the entry marked as current. RunDue and RunEndOfFrame scan the entries, test the waits and
 * resume what is due. Release destroys the coroutine and forgets its id, while Compact later frees
 * the entry itself, so a scan does not lose entries to a mere stop. The free functions find the
 * scheduler through gCurrentScheduler.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

namespace engine {

struct RoutineEntry {
  uint64_t id = 0;
  Routine::Handle root;
  // The innermost suspended coroutine, which is the one to resume. It differs from root while root
  // awaits a child task; the child's end then continues its parent.
  std::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  double until = 0;
  uint64_t afterFrame = 0;
  std::function<bool()> condition;
  bool externalReady = false;
  bool hasOwner = false;
  // Only compared by address in StopOwnedBy. Whether the owner still exists is asked through slot
  // and generation, as this pointer may dangle.
  const Object* owner = nullptr;
  uint32_t ownerSlot = 0, ownerGeneration = 0;
  bool stopWhenHidden = false;
  bool running = false;
  bool done = false;
  bool stopped = false;

  bool OwnerAlive() const { return !hasOwner || ObjectRegistry::Resolve(ownerSlot, ownerGeneration) != nullptr; }
};

struct RoutineScheduler::Impl {
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  std::unordered_map<uint64_t, RoutineEntry*> byId;
  RoutineEntry* current = nullptr;
  double gameTime = 0, realTime = 0;
  uint64_t frame = 0;
  bool dirty = false;

  void Resume(RoutineEntry* e) {
    if (e->done || e->stopped) return;
    // Start may be called from inside a running routine, so resumes nest and the outer entry must
    // become current again afterwards.
    RoutineEntry* previous = current;
    current = e;
    e->running = true;
    e->kind = WaitKind::None;
    e->condition = nullptr;
    std::coroutine_handle<> leaf = std::exchange(e->leaf, {});
    leaf.resume();
    e->running = false;
    current = previous;
    if (e->done) {
      // An exception in a child is rethrown in the coroutine awaiting it. Nothing awaits the root,
      // so its exception ends here in the log.
      if (auto ex = e->root.promise().exception) {
        try {
          std::rethrow_exception(ex);
        } catch (const std::exception& err) {
          Log::Error("routine ended by an exception: {}", err.what());
        } catch (...) {
          Log::Error("routine ended by an unknown exception");
        }
      }
    }
    if (e->done || e->stopped) Release(e);
  }

  // Frees the coroutine frames of a finished or stopped entry (never while it runs).
  void Release(RoutineEntry* e) {
    e->stopped = true;
    // A routine that stops itself is only flagged here; its frame is still executing, and Resume
    // calls Release again once control is back.
    if (e->running) return;
    if (e->root) {
      // Destroying the root also frees awaited children, whose Task objects live in their parents'
      // frames. The handle is cleared first so that a nested Release finds nothing to destroy.
      auto root = std::exchange(e->root, {});
      root.destroy();
    }
    byId.erase(e->id);
    dirty = true;
  }

  void Compact() {
    if (!dirty) return;
    dirty = false;
    std::erase_if(entries,
                  [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped && !e->running && !e->root; });
  }

  bool Due(RoutineEntry* e) const {
    switch (e->kind) {
      case WaitKind::GameTime:
        // The small tolerance absorbs rounding in summed times: 2.99999999 counts as having
        // reached 3.0.
        return frame > e->afterFrame && gameTime + 1e-7 >= e->until;
      case WaitKind::RealTime:
        return frame > e->afterFrame && realTime + 1e-7 >= e->until;
      case WaitKind::Frames:
        return frame > e->afterFrame;
      case WaitKind::Condition:
        return frame > e->afterFrame && e->condition && e->condition();
      case WaitKind::External:
        return e->externalReady;
      default:
        return false;
    }
  }
};

static RoutineScheduler::Impl* gCurrentScheduler = nullptr;
// Starts at 1 because id 0 is the empty Coroutine handle. Schedulers share the counter, so a late
// background result cannot match a different routine's id.
static uint64_t gNextRoutineId = 1;

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) { gCurrentScheduler = impl_.get(); }

RoutineScheduler::~RoutineScheduler() {
  Clear();
  if (gCurrentScheduler == impl_.get()) gCurrentScheduler = nullptr;
}

Coroutine RoutineScheduler::Start(Routine routine, const Object* owner, bool stopWhenHidden) {
  auto handle = routine.Release();
  if (!handle) return {};
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry* e = entry.get();
  e->id = gNextRoutineId++;
  e->root = handle;
  e->leaf = handle;
  handle.promise().entry = e;
  if (owner) {
    e->hasOwner = true;
    e->owner = owner;
    e->ownerSlot = owner->RegistrySlot();
    e->ownerGeneration = owner->RegistryGeneration();
  }
  e->stopWhenHidden = stopWhenHidden;
  // Registered before the first Resume, so the routine can already be found and stopped while it
  // runs up to its first wait.
  impl_->byId[e->id] = e;
  impl_->entries.push_back(std::move(entry));
  uint64_t id = e->id;
  impl_->Resume(e);
  return Coroutine{id};
}

void RoutineScheduler::Stop(Coroutine handle) {
  auto it = impl_->byId.find(handle.id);
  if (it != impl_->byId.end()) impl_->Release(it->second);
}

void RoutineScheduler::StopOwnedBy(const Object* owner, bool onlyHideStoppable) {
  // Releasing an entry may run destructors that start or stop other routines.
  for (size_t i = 0; i < impl_->entries.size(); ++i) {
    RoutineEntry* e = impl_->entries[i].get();
    if (e->hasOwner && e->owner == owner && !e->stopped && (!onlyHideStoppable || e->stopWhenHidden)) impl_->Release(e);
  }
}

bool RoutineScheduler::IsRunning(Coroutine handle) const { return impl_->byId.count(handle.id) != 0; }

void RoutineScheduler::RunDue(double gameTime, double realTime, uint64_t frame) {
  impl_->gameTime = gameTime;
  impl_->realTime = realTime;
  impl_->frame = frame;
  // Must precede the scan: background completions set externalReady here and their routines can
  // then resume in this same pass.
  MainThread::Drain();
  // Entries appended during the scan lie past n and wait for a later pass. The second bound
  // matters if a routine calls Clear, which can shrink the vector.
  size_t n = impl_->entries.size();
  for (size_t i = 0; i < n && i < impl_->entries.size(); ++i) {
    RoutineEntry* e = impl_->entries[i].get();
    if (e->stopped || e->done || e->running || e->kind == WaitKind::EndOfFrame) continue;
    if (!e->OwnerAlive()) {
      impl_->Release(e);
      continue;
    }
    if (impl_->Due(e)) impl_->Resume(e);
  }
  impl_->Compact();
}

void RoutineScheduler::RunEndOfFrame(uint64_t frame) {
  impl_->frame = frame;
  size_t n = impl_->entries.size();
  for (size_t i = 0; i < n && i < impl_->entries.size(); ++i) {
    RoutineEntry* e = impl_->entries[i].get();
    if (e->stopped || e->running || e->kind != WaitKind::EndOfFrame) continue;
    if (!e->OwnerAlive()) {
      impl_->Release(e);
      continue;
    }
    impl_->Resume(e);
  }
  impl_->Compact();
}

size_t RoutineScheduler::Count() const { return impl_->byId.size(); }

void RoutineScheduler::Clear() {
  for (auto& e : impl_->entries)
    if (!e->running) impl_->Release(e.get());
  impl_->Compact();
}

void SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> condition) {
  RoutineScheduler::Impl* s = gCurrentScheduler;
  RoutineEntry* e = s ? s->current : nullptr;
  if (!e) {
    Log::Error("a coroutine waited outside of a started routine or task; it will never resume");
    return;
  }
  e->leaf = leaf;
  e->kind = kind;
  e->afterFrame = s->frame;
  switch (kind) {
    case WaitKind::GameTime:
      e->until = s->gameTime + amount;
      break;
    case WaitKind::RealTime:
      e->until = s->realTime + amount;
      break;
    case WaitKind::Frames:
      // With amount 1 at frame 10 this gives 10 + 1 - 1 = 10, and Due asks for a greater frame, so
      // 11 is the first match.
      e->afterFrame = s->frame + static_cast<uint64_t>(amount) - 1;
      break;
    default:
      break;
  }
  e->condition = std::move(condition);
}

namespace detail {

void FinishEntry(RoutineEntry* entry) noexcept {
  // Only a flag, because the coroutine is still inside its final suspend; Resume frees it after
  // control returns.
  if (entry) entry->done = true;
}

void SuspendExternal(std::coroutine_handle<> leaf, std::function<void(std::function<void()>)> start) {
  RoutineScheduler::Impl* s = gCurrentScheduler;
  RoutineEntry* e = s ? s->current : nullptr;
  if (!e) {
    Log::Error("a coroutine waited for background work outside of a started routine or task");
    return;
  }
  e->leaf = leaf;
  e->kind = WaitKind::External;
  e->externalReady = false;
  // The job keeps the id, not the entry, which may be gone when it ends. The lookup is posted to
  // the main thread because byId has no lock.
  uint64_t id = e->id;
  start([id] {
    MainThread::Post([id] {
      if (!gCurrentScheduler) return;
      auto it = gCurrentScheduler->byId.find(id);
      if (it != gCurrentScheduler->byId.end()) it->second->externalReady = true;
    });
  });
}

void RunOnWorker(std::function<void()> job) { MainThread::RunOnWorker(std::move(job)); }

}  // namespace detail

}  // namespace engine
