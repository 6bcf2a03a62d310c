/*
 * Passes work between threads through two separate queues. Posted work waits until Drain runs it
 * on the calling thread, while worker jobs go to four pool threads that start them in queue order
 * but may finish in any order. A job that has a result for the main loop hands it back by calling
 * Post.
 */
#include "engine/core/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

std::mutex gQueueMutex;
std::vector<std::function<void()>> gQueue;

class WorkerPool {
 public:
  // Threads start in the constructor body, when all the members they use, stopping_ included, are
  // initialised.
  explicit WorkerPool(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Loop(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex so that a worker between testing the condition and going to sleep
      // can't miss the wake-up.
      stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Push(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
  }

 private:
  void Loop() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping alone doesn't end a worker: jobs still queued at shutdown are run first, and
        // the destructor waits for them.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs without the lock, so other workers can take jobs meanwhile. An exception leaving a
      // job would end the process.
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(gQueueMutex);
  gQueue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(gQueueMutex);
    // Taking the whole batch and releasing the lock lets work call Post without deadlock; what it
    // posts waits for the next Drain.
    batch.swap(gQueue);
  }
  for (auto& w : batch) w();
}

void MainThread::Clear() {
  std::lock_guard lock(gQueueMutex);
  gQueue.clear();
}

void MainThread::RunOnWorker(std::function<void()> job) {
  // Threads are created on the first call and joined when statics are destroyed at exit.
  static WorkerPool pool(4);
  pool.Push(std::move(job));
}

}  // namespace engine
