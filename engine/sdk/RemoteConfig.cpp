/*
 * Fetches a JSON document of values, holds it apart from the values in use and answers reads by
 * key. Fetch takes the document from HTTP or a file, ParseDocument checks it and Finish stores it
 * in fetched_; Activate later copies it to active_, which GetValue and Keys consult before
 * defaults_. The static methods work on the one instance owned by the running SdkModule, reached
 * through State.
 */
#include "engine/sdk/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/TextFile.h"
#include "engine/net/AwaitCallback.h"
#include "engine/net/Http.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

namespace {
const SettingsDeclaration kSettings{{"remoteConfig.url", SettingType::String},
                                    {"remoteConfig.timeoutSeconds", SettingType::Number}};

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsHttp(const std::string& source) { return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0; }

// Addresses may carry access keys in their query; log lines show only the rest.
std::string Shown(const std::string& source) { return source.substr(0, source.find('?')); }
}  // namespace

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Pending:
      return "Pending";
    case FetchStatus::NoFetchYet:
      return "NoFetchYet";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

RemoteConfig::RemoteConfig(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

// Null when no module is running, with the error already logged by Require, so callers just return
// early.
RemoteConfig* RemoteConfig::State() {
  SdkModule* sdk = SdkModule::Require("remote configuration");
  return sdk ? &sdk->GetRemoteConfig() : nullptr;
}

// Fills a local map first and moves it into values at the end, so one bad entry rejects the
// document and leaves the caller's map as it was. Values are kept as text: {"lives": 3, "ads":
// true} gives "3" and "true". A null, array or nested object fails.
bool RemoteConfig::ParseDocument(const std::string& text, Values& values, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "the document must be a JSON object of keys and values";
    return false;
  }
  Values out;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string())
      out[key] = v.get<std::string>();
    else if (v.is_boolean())
      out[key] = v.get<bool>() ? "true" : "false";
    else if (v.is_number())
      out[key] = v.dump();
    else {
      error = "the value of \"" + key + "\" must be text, a number or true/false";
      return false;
    }
  }
  values = std::move(out);
  return true;
}

// Replaces the whole set instead of merging: a key missing from a later call no longer has a
// default.
void RemoteConfig::SetDefaults(Values defaults) {
  if (RemoteConfig* rc = State()) rc->defaults_ = std::move(defaults);
}

// Records the outcome before calling done, so a handler that asks for Info sees the new state. A
// failure leaves fetched_ and lastSuccessAt_ alone, so the age of the last success still counts in
// Fetch.
void RemoteConfig::Finish(std::optional<Values> values, const std::string& error,
                          const std::function<void(bool)>& done) {
  if (values) {
    fetched_ = std::move(*values);
    fetchedNotActive_ = true;
    status_ = FetchStatus::Success;
    // Two clocks on purpose: Fetch measures the cache age in SDK seconds, while Info reports a
    // calendar time.
    lastSuccessAt_ = SdkModule::Current()->Now();
    fetchTime_ = WallClock::UtcNow();
  } else {
    status_ = FetchStatus::Failure;
    Log::Error("remote config: {}; the values held so far stay", error);
  }
  if (done) done(values.has_value());
}

void RemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(bool)> done) {
  RemoteConfig* rc = State();
  if (!rc) return;
  SdkModule* sdk = SdkModule::Current();
  // With a success at 100 s and an expiration of 60, a call at 130 s is answered from the cache
  // (age 30), and one at 160 s fetches again (age 60 is not below 60). Before the first success
  // there is no age, so the fetch goes ahead.
  if (rc->lastSuccessAt_ && sdk->Now() - *rc->lastSuccessAt_ < cacheExpirationSeconds) {
    // Posted, not called directly, so done runs in a later frame and not inside the caller's own
    // call.
    sdk->Post([done] {
      if (done) done(true);
    });
    return;
  }
  rc->status_ = FetchStatus::Pending;
  const std::string source = Settings::GetString("remoteConfig.url");
  auto parsed = [rc, done, source](const std::string& text) {
    Values values;
    std::string error;
    if (ParseDocument(text, values, error))
      rc->Finish(std::move(values), "", done);
    else
      rc->Finish(std::nullopt, Shown(source) + ": " + error, done);
  };

  if (source.empty()) {
    sdk->Post([rc, done] { rc->Finish(std::nullopt, "no source is set (\"remoteConfig.url\")", done); });
    return;
  }
  if (IsHttp(source)) {
    HttpRequest request{.url = source,
                        .timeoutSeconds = Settings::GetNumber("remoteConfig.timeoutSeconds", 60),
                        .followRedirects = true};
    // The answer arrives on the main loop, and no frame runs once this module is gone.
    Http::Get(std::move(request), [rc, done, source, parsed](const HttpResponse& r) {
      if (r.IsSuccess())
        parsed(r.body);
      else
        rc->Finish(std::nullopt, "fetching " + Shown(source) + " failed (" + r.Describe() + ")", done);
    });
    return;
  }
  std::filesystem::path file = source.rfind("file://", 0) == 0 ? source.substr(7) : source;
  if (file.is_relative()) file = rc->assetDir_ / file;
  // Read at once, but parsed and recorded only when the posted work runs; the status stays Pending
  // until then.
  std::optional<std::string> text = ReadTextFile(file);
  sdk->Post([rc, done, file, text, parsed] {
    if (text)
      parsed(*text);
    else
      rc->Finish(std::nullopt, "cannot read " + file.string(), done);
  });
}

Task<bool> RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
  return AwaitCallback<bool>(
      [cacheExpirationSeconds](std::function<void(bool)> done) { Fetch(cacheExpirationSeconds, done); });
}

void RemoteConfig::Activate(std::function<void(bool)> done) {
  RemoteConfig* rc = State();
  if (!rc) return;
  SdkModule::Current()->Post([rc, done] {
    // Read when the work runs, not when Activate was called, so a fetch that finishes in between
    // is included. Clearing the flag makes a second Activate report false until another fetch
    // succeeds.
    bool activated = rc->fetchedNotActive_;
    if (activated) {
      rc->active_ = rc->fetched_;
      rc->fetchedNotActive_ = false;
    }
    if (done) done(activated);
  });
}

Task<bool> RemoteConfig::ActivateAsync() {
  return AwaitCallback<bool>([](std::function<void(bool)> done) { Activate(done); });
}

RemoteConfigInfo RemoteConfig::Info() {
  RemoteConfig* rc = State();
  if (!rc) return {};
  return {rc->status_, rc->fetchTime_};
}

RemoteValue RemoteConfig::GetValue(const std::string& key) {
  RemoteConfig* rc = State();
  if (!rc) return {};
  // The test is for the key, not the text, so an empty remote value still wins over a default.
  if (auto it = rc->active_.find(key); it != rc->active_.end()) return {it->second, RemoteValueSource::Remote};
  if (auto it = rc->defaults_.find(key); it != rc->defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {};
}

std::vector<std::string> RemoteConfig::Keys() {
  RemoteConfig* rc = State();
  std::vector<std::string> keys;
  if (!rc) return keys;
  for (const auto& [k, v] : rc->active_) keys.push_back(k);
  for (const auto& [k, v] : rc->defaults_)
    if (!rc->active_.count(k)) keys.push_back(k);
  // Each map is ordered by itself, but the two runs of keys are joined end to end, so the whole
  // needs sorting.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
