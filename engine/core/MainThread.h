// A queue of work handed to the main loop from other threads (HTTP results, file I/O).
// The runtime drains it once per frame, in the routine phase.
#pragma once

#include <functional>

namespace engine {

class MainThread {
 public:
  // Thread-safe. `work` runs on the main thread during a later frame.
  static void Post(std::function<void()> work);
  // Main thread only: runs everything posted so far.
  static void Drain();
  static void Clear();
  // Runs `job` on a small pool of worker threads.
  static void RunOnWorker(std::function<void()> job);
};

}  // namespace engine
