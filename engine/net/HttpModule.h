// The network module: owns the worker, the requests in flight and their deadlines, and
// delivers answers at the start of each frame. Time-outs run on a monotonic real-time
// clock in every run, headless ones too: the other end answers in real time.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Module.h"
#include "engine/net/Http.h"

namespace engine {

class CurlWorker;
struct HostOptions;

class HttpModule : public Module {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic

  explicit HttpModule(Clock clock);
  // The module of a run: time-outs on real time, headless runs included.
  static std::unique_ptr<HttpModule> Create(const HostOptions& options);
  ~HttpModule() override;
  const char* Name() const override { return "net"; }
  static HttpModule* Current();

  // Delivers what finished, then fails what ran past its time-out.
  void BeginFrame() override;

  HttpRequestId Submit(HttpRequest request, Http::Callback onDone);
  void Cancel(HttpRequestId id);
  size_t InFlight() const { return pending_.size(); }
  // Blocks until the worker holds an answer to deliver, or `limit` passes; returns at once
  // when nothing is in flight. For tests that wait on real sockets between frames.
  bool WaitForWorker(std::chrono::milliseconds limit);
  // Blocks until every request in flight has its answer ready for the next frame, or
  // `limit` passes. Tests that must replay the same run from a seed step this way: each
  // answer from a loopback server then lands in the frame after its request.
  bool WaitForAllAnswers(std::chrono::milliseconds limit);
  // From now on each frame first waits (up to 10 s) for every answer in flight, so that
  // every answer of a loopback server lands in the frame after its request, however the
  // frames are stepped. For tests that replay a run from a seed; off by default.
  void SetAwaitAnswersEachFrame(bool on) { awaitEachFrame_ = on; }

 private:
  struct Pending {
    Http::Callback onDone;
    double deadline;
    double timeout;
  };
  void Deliver(Pending& pending, const HttpResponse& response);

  Clock clock_;
  std::unique_ptr<CurlWorker> worker_;
  std::map<HttpRequestId, Pending> pending_;
  HttpRequestId nextId_ = 1;
  bool awaitEachFrame_ = false;
};

}  // namespace engine
