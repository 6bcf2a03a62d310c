// The network worker: one thread driving a libcurl multi handle, so any number of
// transfers run side by side without a thread each. The main thread submits and
// cancels by id and collects finished transfers; it never waits on the network.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

class CurlWorker {
 public:
  struct Result {
    HttpRequestId id;
    HttpResponse response;
  };
  // One transfer in flight (the worker's own; public for libcurl's callbacks).
  struct Transfer;

  CurlWorker();
  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  void Submit(HttpRequestId id, HttpRequest request);
  // Aborts a transfer; a result already finished may still be collected (ignore it).
  void Cancel(HttpRequestId id);
  // Finished transfers since the last call, in the order they finished.
  std::vector<Result> TakeResults();
  // Blocks until a finished transfer waits to be collected, or `limit` passes.
  bool WaitForResults(std::chrono::milliseconds limit);
  // Blocks until every transfer of `ids` has finished and waits to be collected, or
  // `limit` passes.
  bool WaitForResultsOf(const std::vector<HttpRequestId>& ids, std::chrono::milliseconds limit);

 private:
  void Run();
  void Start(HttpRequestId id, HttpRequest request);
  void Finish(Transfer& t, int code);
  void Wake();

  void* multi_ = nullptr;  // CURLM*, touched by the worker thread only (wake-ups aside)
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;

  std::mutex mutex_;
  std::condition_variable resultsReady_;
  std::vector<std::pair<HttpRequestId, HttpRequest>> submitted_;
  std::vector<HttpRequestId> cancelled_;
  std::vector<Result> results_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
