// Asynchronous HTTP GET for the game and the SDK stand-ins. A request runs on the
// network worker and never blocks the frame; its answer is delivered on the main loop
// (at the start of a later frame), once. Every failure - a refused connection, a name
// that does not resolve, a reset, the time-out - arrives as a response with an error,
// never as an exception.
//
//   Http::Get({.url = "http://127.0.0.1:8080/ping", .timeoutSeconds = 5},
//             [](const HttpResponse& r) { online = r.IsSuccess(); });
//   HttpResponse r = co_await Http::Fetch({.url = address});   // inside a routine or task
//
// Time-outs are measured in real (monotonic) time, in a window and headless alike: the
// network answers in real time whatever pace the frames run at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

enum class HttpError {
  None,        // the server answered (any status)
  InvalidUrl,  // malformed address or a scheme other than http and https
  Resolve,     // the host name did not resolve
  Refused,     // nothing accepts connections there
  Timeout,     // no complete answer within the request's time-out
  Reset,       // the connection broke or closed without an answer
  TooLarge,    // the body exceeded the request's limit
  Network,     // any other transport failure
};
const char* HttpErrorName(HttpError error);

struct HttpRequest {
  std::string url;
  // The whole exchange, connection included, in real seconds.
  double timeoutSeconds = 100;
  // Redirects are answers of their own unless asked for.
  bool followRedirects = false;
  size_t maxBodyBytes = size_t{8} << 20;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResponse {
  HttpError error = HttpError::None;
  std::string errorMessage;
  int status = 0;  // 0 when the transport failed
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased, in order
  std::string effectiveUrl;

  bool Answered() const { return error == HttpError::None; }
  bool IsSuccess() const { return Answered() && status >= 200 && status < 300; }
  // The first header of that name (any case); empty when absent.
  std::string Header(std::string_view name) const;
  // "200", "503", or the failure ("Refused: Failed to connect ...") for log lines.
  std::string Describe() const;
};

using HttpRequestId = uint64_t;

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // Starts a GET; `onDone` runs on the main loop. 0 when no runtime with the network
  // module exists (logged; `onDone` never runs).
  static HttpRequestId Get(HttpRequest request, Callback onDone);
  // The same as an awaitable task, for routines and asynchronous tasks.
  static Task<HttpResponse> Fetch(HttpRequest request);
  // Drops the request: its callback never runs.
  static void Cancel(HttpRequestId id);
  // Requests started and not yet delivered.
  static size_t InFlight();
};

}  // namespace engine
