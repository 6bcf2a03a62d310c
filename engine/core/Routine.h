// Timed routines and asynchronous tasks as C++20 coroutines.
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};   // game time
//     co_await NextFrame{};
//     co_await WaitUntil{[this] { return ready; }};
//     bool online = co_await CheckOnline();   // a Task<bool>, run as a child
//   }
//   StartCoroutine(Blink());
//
// Every coroutine resumes on the main loop, in the routine phase of the frame (after
// Update), or at the end of the frame for WaitForEndOfFrame. A started routine runs at
// once up to its first wait. Waits always last until a later frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

class Object;
struct RoutineEntry;

// Handle to a started routine or task, for stopping it.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {

struct PromiseBase {
  std::coroutine_handle<> continuation;  // the coroutine awaiting this one, if any
  RoutineEntry* entry = nullptr;         // set on the root coroutine of a scheduled entry
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

// Marks the scheduler entry finished when the root coroutine ends.
void FinishEntry(RoutineEntry* entry) noexcept;

template <class P>
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    FinishEntry(p.entry);
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

}  // namespace detail

namespace detail {

// Ownership of a coroutine frame and the awaiting protocol shared by every Task.
template <class Promise>
class TaskHandle {
 public:
  using Handle = std::coroutine_handle<Promise>;
  TaskHandle() = default;
  explicit TaskHandle(Handle h) : h_(h) {}
  TaskHandle(TaskHandle&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  TaskHandle& operator=(TaskHandle&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~TaskHandle() {
    if (h_) h_.destroy();
  }

  // Awaiting a task runs it as a child of the awaiting coroutine.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Valid() const { return static_cast<bool>(h_); }

 protected:
  void RethrowIfFailed() const {
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
  }
  Handle h_;
};

}  // namespace detail

// A coroutine that yields a T (or nothing) when it ends. Lazy: it runs when awaited by
// another coroutine or started by the scheduler.
template <class T = void>
class Task;

template <class T>
struct TaskPromise : detail::PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : detail::PromiseBase {
  Task<void> get_return_object();
  detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
  void return_void() {}
};

template <class T>
class Task : public detail::TaskHandle<TaskPromise<T>> {
 public:
  using promise_type = TaskPromise<T>;
  using detail::TaskHandle<TaskPromise<T>>::TaskHandle;
  T await_resume() {
    this->RethrowIfFailed();
    if constexpr (!std::is_void_v<T>) return std::move(*this->h_.promise().value);
  }
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

using Routine = Task<void>;

// --- Waits --------------------------------------------------------------------------

enum class WaitKind : uint8_t { None, GameTime, RealTime, Frames, EndOfFrame, Condition, External };

// Suspends the running coroutine of the current scheduler entry with a wait condition.
void SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double amount, std::function<bool()> condition = {});

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::GameTime, seconds); }
  void await_resume() const noexcept {}
};

// Unscaled time, for waits that must not stop while the game is paused.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::RealTime, seconds); }
  void await_resume() const noexcept {}
};

// A millisecond delay of an asynchronous task (unscaled time).
struct Delay {
  int milliseconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::RealTime, milliseconds / 1000.0); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::Frames, 1); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::EndOfFrame, 0); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrent(h, WaitKind::Condition, 0, condition); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    auto c = condition;
    SuspendCurrent(h, WaitKind::Condition, 0, [c] { return !c(); });
  }
  void await_resume() const noexcept {}
};

namespace detail {
void SuspendExternal(std::coroutine_handle<> leaf, std::function<void(std::function<void()> resume)> start);
void RunOnWorker(std::function<void()> job);

// Waits until the job given to `start` calls its resume function (from any thread).
struct ExternalWait {
  std::function<void(std::function<void()>)> start;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { SuspendExternal(h, std::move(start)); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Runs `work` on a background thread and resumes the awaiting coroutine on the main
// loop with its result. `work` must not touch scene objects.
//   int n = co_await RunInBackground<int>([] { return CountLines(file); });
template <class R>
Task<R> RunInBackground(std::function<R()> work) {
  auto result = std::make_shared<std::optional<R>>();
  // A named awaiter: GCC 12 mishandles non-trivial temporaries in co_await operands.
  detail::ExternalWait wait{[work, result](std::function<void()> resume) {
    detail::RunOnWorker([work, result, resume] {
      result->emplace(work());
      resume();
    });
  }};
  co_await wait;
  co_return std::move(**result);
}

// --- Scheduler ----------------------------------------------------------------------

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  // Starts `routine`, runs it to its first wait and returns its handle. With an owner,
  // the routine ends when the owner dies; with stopWhenHidden, also when it is hidden.
  Coroutine Start(Routine routine, const Object* owner, bool stopWhenHidden);
  void Stop(Coroutine handle);
  // Stops every routine of `owner` (only those that stop when hidden, if asked).
  void StopOwnedBy(const Object* owner, bool onlyHideStoppable);
  bool IsRunning(Coroutine handle) const;

  // Resumes what is due in this frame's routine phase / at the end of the frame.
  void RunDue(double gameTime, double realTime, uint64_t frame);
  void RunEndOfFrame(uint64_t frame);
  size_t Count() const;
  void Clear();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  friend void SuspendCurrent(std::coroutine_handle<>, WaitKind, double, std::function<bool()>);
  friend void detail::SuspendExternal(std::coroutine_handle<>, std::function<void(std::function<void()>)>);
  friend void detail::FinishEntry(RoutineEntry*) noexcept;
};

}  // namespace engine
