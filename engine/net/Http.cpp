/*
 * Hands requests to the running HttpModule and offers helpers for reading responses. Get, Cancel
 * and InFlight look the module up on each call and cope with there being none; Fetch wraps Get in
 * a task for coroutines.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/AwaitCallback.h"
#include "engine/net/HttpModule.h"

namespace engine {

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None:
      return "None";
    case HttpError::InvalidUrl:
      return "InvalidUrl";
    case HttpError::Resolve:
      return "Resolve";
    case HttpError::Refused:
      return "Refused";
    case HttpError::Timeout:
      return "Timeout";
    case HttpError::Reset:
      return "Reset";
    case HttpError::TooLarge:
      return "TooLarge";
    case HttpError::Network:
      return "Network";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

std::string HttpResponse::Header(std::string_view name) const {
  auto same = [](std::string_view a, std::string_view b) {
    // Comparing both ranges to their ends includes the length: "ETag" equals "etag" but not
    // "etags".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
  };
  // The first match wins when a header is repeated. A missing header gives an empty string, the
  // same as a blank one.
  for (const auto& [n, v] : headers)
    if (same(n, name)) return v;
  return {};
}

std::string HttpResponse::Describe() const {
  if (Answered()) return std::to_string(status);
  return std::string(HttpErrorName(error)) + ": " + errorMessage;
}

HttpRequestId Http::Get(HttpRequest request, Callback onDone) {
  HttpModule* m = HttpModule::Current();
  if (!m) {
    Log::Error("HTTP GET {} with no network module running; it is dropped", request.url);
    // Here onDone is not called, and 0 is returned in place of an id.
    return 0;
  }
  return m->Submit(std::move(request), std::move(onDone));
}

Task<HttpResponse> Http::Fetch(HttpRequest request) {
  // The request is captured by copy because the lambda is kept in the coroutine and outlives this
  // call's parameter.
  return AwaitCallback<HttpResponse>(
      [request](std::function<void(HttpResponse)> done) { Get(request, [done](const HttpResponse& r) { done(r); }); });
}

void Http::Cancel(HttpRequestId id) {
  if (HttpModule* m = HttpModule::Current()) m->Cancel(id);
}

size_t Http::InFlight() {
  HttpModule* m = HttpModule::Current();
  return m ? m->InFlight() : 0;
}

}  // namespace engine
