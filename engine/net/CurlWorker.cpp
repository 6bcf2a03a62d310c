/*
 * Runs HTTP GET transfers on a single thread around a libcurl multi handle. Submit and Cancel only
 * queue work under mutex_ and wake the thread; Run takes the queues, starts transfers and drives
 * curl, and Finish puts each outcome into results_ for TakeResults. The queues, the results and
 * the stop flag are shared under mutex_. The map of running transfers needs no lock, because the
 * worker alone uses it until the destructor has joined the thread.
 */
#include "engine/net/CurlWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

// Curl holds raw pointers into this object (the callbacks' user data, the error buffer, the
// private pointer), so it must stay at one address for as long as its easy handle is in use.
struct CurlWorker::Transfer {
  HttpRequestId id = 0;
  HttpRequest request;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because curl does not copy the header list and may refer to it
    // until the handle is gone.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlWorker::Transfer*>(user);
  size_t n = size * count;
  // The test comes before the append, so the stored body never exceeds the limit. With a limit of
  // 1000 and 900 bytes held, a chunk of 200 is refused whole.
  if (t->response.body.size() + n > t->request.maxBodyBytes) {
    t->tooLarge = true;
    return 0;  // makes curl abort the transfer with a write error
  }
  t->response.body.append(data, n);
  return n;
}

std::string Trim(std::string s) {
  // The unsigned char parameter matters: isspace is undefined for negative values, which plain
  // char can give for bytes above 127.
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), space));
  // base() of the reverse iterator points just past the last character to keep. An all-blank
  // string is already empty by now, and this erases nothing.
  s.erase(std::find_if_not(s.rbegin(), s.rend(), space).base(), s.end());
  return s;
}

// Curl calls this once per header line, line ending included. Returning anything but n would abort
// the transfer, so lines that are skipped return it too. Repeated headers stay separate entries,
// in order of arrival.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlWorker::Transfer*>(user);
  size_t n = size * count;
  std::string line(data, n);
  // A status line starts the headers of a new answer (after a followed redirect).
  if (line.rfind("HTTP/", 0) == 0) {
    t->response.headers.clear();
    return n;
  }
  // Only the first colon separates, so "X-Time: 10:30" gives "x-time" and "10:30". The blank line
  // that ends the headers has no colon and is skipped.
  auto colon = line.find(':');
  if (colon == std::string::npos) return n;
  std::string name = Trim(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  t->response.headers.emplace_back(std::move(name), Trim(line.substr(colon + 1)));
  return n;
}

HttpError Classify(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::InvalidUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::Resolve;
    case CURLE_COULDNT_CONNECT:
      return HttpError::Refused;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return HttpError::Reset;
    case CURLE_WRITE_ERROR:
      // OnBody's refusal also reaches curl as a write error; the flag tells it from other ones.
      return tooLarge ? HttpError::TooLarge : HttpError::Network;
    default:
      return HttpError::Network;
  }
}

}  // namespace

// thread_ is the last member declared, so the mutex, queues and map that Run uses exist before the
// thread starts.
CurlWorker::CurlWorker() : multi_(curl_multi_init()), thread_([this] { Run(); }) {}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The worker may be asleep in curl_multi_poll; without the wake-up, join could wait until that
  // poll times out.
  Wake();
  thread_.join();
  // After the join this thread may touch the map. Handles leave the multi first, then are freed
  // with their transfers, and the multi goes last, the order libcurl asks for. Unfinished
  // transfers get no result.
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWorker::Submit(HttpRequestId id, HttpRequest request) {
  {
    std::lock_guard lock(mutex_);
    submitted_.emplace_back(id, std::move(request));
  }
  Wake();
}

void CurlWorker::Cancel(HttpRequestId id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  Wake();
}

std::vector<CurlWorker::Result> CurlWorker::TakeResults() {
  std::lock_guard lock(mutex_);
  return std::exchange(results_, {});
}

bool CurlWorker::WaitForResults(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate covers results that arrived before the call as well as spurious wake-ups.
  // Nothing is removed here; TakeResults does that.
  return resultsReady_.wait_for(lock, limit, [this] { return !results_.empty(); });
}

bool CurlWorker::WaitForResultsOf(const std::vector<HttpRequestId>& ids, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // Only results still in results_ count, so an id whose result was already taken keeps this
  // waiting until the limit. An empty list succeeds at once.
  return resultsReady_.wait_for(lock, limit, [&] {
    for (HttpRequestId id : ids)
      if (std::none_of(results_.begin(), results_.end(), [id](const Result& r) { return r.id == id; })) return false;
    return true;
  });
}

// curl_multi_wakeup may be called from any thread. If no poll is running, the next one returns at
// once, so a wake-up sent early is not lost.
void CurlWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void CurlWorker::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::vector<std::pair<HttpRequestId, HttpRequest>> submitted;
    std::vector<HttpRequestId> cancelled;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      // Swapping the queues out keeps the lock short: callers of Submit and Cancel do not wait
      // while curl works.
      submitted.swap(submitted_);
      cancelled.swap(cancelled_);
    }
    for (HttpRequestId id : cancelled) {
      auto it = transfers_.find(id);
      if (it == transfers_.end()) continue;
      // The handle must leave the multi before the erase, which destroys the Transfer and its easy
      // handle. No result is recorded.
      curl_multi_remove_handle(multi, it->second->easy);
      transfers_.erase(it);
    }
    for (auto& [id, request] : submitted) Start(id, std::move(request));

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // The code is copied out first because the message belongs to curl and does not survive
      // removal of its handle.
      CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      if (!t) continue;
      // Finish still reads from the easy handle, so the transfer is erased only afterwards.
      Finish(*t, code);
      transfers_.erase(t->id);
    }
    // Sleeps until a socket is ready, Wake is called or a second has passed.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

void CurlWorker::Start(HttpRequestId id, HttpRequest request) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = std::move(request);
  CURL* easy = curl_easy_init();
  if (!easy) {
    // With the error set beforehand, Finish skips its curl queries, keeps this message and ignores
    // the code passed to it, so the caller still gets a result.
    t->response.error = HttpError::Network;
    t->response.errorMessage = "could not create a transfer";
    Finish(*t, CURLE_OK);
    return;
  }
  t->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Addresses come from settings and remote documents: never let one reach local files
  // or other protocols, directly or through a redirect.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t->request.followRedirects ? 1L : 0L);
  // One redirect more than this ends the transfer with a code that Classify reports as Network.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Time-outs are the main thread's business (they run on the engine's clock).
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "frostlane");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
  // Lets Run find the Transfer again from the easy handle in a completion message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  for (const auto& [name, value] : t->request.headers)
    t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  if (t->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

  CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  if (added != CURLM_OK) {
    t->response.error = HttpError::Network;
    t->response.errorMessage = curl_multi_strerror(added);
    Finish(*t, CURLE_OK);
    return;
  }
  // Only ownership moves into the map; the Transfer keeps its address, so the pointers given to
  // curl stay valid.
  transfers_[id] = std::move(t);
}

void CurlWorker::Finish(Transfer& t, int code) {
  HttpResponse& r = t.response;
  if (r.error == HttpError::None && t.easy) {
    auto curlCode = static_cast<CURLcode>(code);
    r.error = Classify(curlCode, t.tooLarge);
    // None means that an answer came, whatever its status: a 404 has no error and status 404.
    if (r.error == HttpError::None) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = static_cast<int>(status);
    } else {
      r.errorMessage = t.tooLarge       ? "the body is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes"
                       : t.errorText[0] ? t.errorText
                                        : curl_easy_strerror(curlCode);
      // Drops what had arrived before the failure, so a partial body is not taken for an answer.
      r.body.clear();
      r.headers.clear();
    }
    char* url = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
    r.effectiveUrl = url ? url : t.request.url;
  }
  {
    std::lock_guard lock(mutex_);
    results_.push_back({t.id, std::move(r)});
  }
  // Both wait functions share this condition with different predicates, so all waiters are woken
  // to check their own.
  resultsReady_.notify_all();
}

}  // namespace engine
