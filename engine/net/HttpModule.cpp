#include "engine/net/HttpModule.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>

#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/CurlWorker.h"

namespace engine {

namespace {

// The web addresses the game reaches or opens.
const SettingsDeclaration kSettings{{"network.probeUrl", SettingType::String}, {"store.url", SettingType::String}};

}  // namespace

std::unique_ptr<HttpModule> HttpModule::Create(const HostOptions&) {
  // Time-outs wait on the network, which runs on real time in every run: on simulated
  // time an unpaced headless run would give up on a healthy server within a fraction of
  // a real second.
  return std::make_unique<HttpModule>([start = std::chrono::steady_clock::now()] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
}

HttpModule::HttpModule(Clock clock) : clock_(std::move(clock)) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_ = std::make_unique<CurlWorker>();
}

HttpModule::~HttpModule() {
  worker_.reset();  // joins the worker: nothing of this runtime arrives later
}

HttpModule* HttpModule::Current() { return Runtime::CurrentModule<HttpModule>(); }

HttpRequestId HttpModule::Submit(HttpRequest request, Http::Callback onDone) {
  HttpRequestId id = nextId_++;
  double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : 100.0;
  pending_[id] = Pending{std::move(onDone), clock_() + timeout, timeout};
  worker_->Submit(id, std::move(request));
  return id;
}

void HttpModule::Cancel(HttpRequestId id) {
  if (pending_.erase(id)) worker_->Cancel(id);
}

bool HttpModule::WaitForWorker(std::chrono::milliseconds limit) {
  if (pending_.empty()) return true;
  return worker_->WaitForResults(limit);
}

bool HttpModule::WaitForAllAnswers(std::chrono::milliseconds limit) {
  if (pending_.empty()) return true;
  std::vector<HttpRequestId> ids;
  ids.reserve(pending_.size());
  for (const auto& [id, pending] : pending_) ids.push_back(id);
  return worker_->WaitForResultsOf(ids, limit);
}

void HttpModule::Deliver(Pending& pending, const HttpResponse& response) {
  if (!pending.onDone) return;
  try {
    pending.onDone(response);
  } catch (const std::exception& e) {
    Log::Error("an HTTP callback threw: {}", e.what());
  } catch (...) {
    Log::Error("an HTTP callback threw an unknown exception");
  }
}

void HttpModule::BeginFrame() {
  if (awaitEachFrame_) WaitForAllAnswers(std::chrono::seconds(10));
  for (CurlWorker::Result& r : worker_->TakeResults()) {
    auto it = pending_.find(r.id);
    if (it == pending_.end()) continue;  // cancelled or timed out meanwhile
    Pending p = std::move(it->second);
    pending_.erase(it);
    Deliver(p, r.response);
  }
  const double now = clock_();
  std::vector<HttpRequestId> expired;
  for (const auto& [id, p] : pending_)
    if (now >= p.deadline) expired.push_back(id);
  for (HttpRequestId id : expired) {
    auto it = pending_.find(id);
    if (it == pending_.end()) continue;  // an earlier callback cancelled it
    Pending p = std::move(it->second);
    pending_.erase(it);
    worker_->Cancel(id);
    HttpResponse timedOut;
    timedOut.error = HttpError::Timeout;
    timedOut.errorMessage = fmt::format("no answer within {:g} s", p.timeout);
    Deliver(p, timedOut);
  }
}

}  // namespace engine
