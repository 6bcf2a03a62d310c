// The remote-configuration stand-in. The source is a JSON object of key to value (text,
// number or true/false), fetched over HTTP from "remoteConfig.url" or read from a file
// path (relative to the assets folder; "remote_config.json" there by default). Fetched
// values wait until activated; reads take the activated value, else the default, else
// an empty value. A document that cannot be fetched or is malformed fails the fetch
// with a log line naming the reason, and the values held so far stay.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/sdk/RemoteValue.h"
#include "engine/sdk/WallClock.h"

namespace engine {

enum class FetchStatus { Success, Failure, Pending, NoFetchYet };
const char* FetchStatusName(FetchStatus status);

struct RemoteConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
  // The last successful fetch; the epoch before the first.
  WallClock::TimePoint fetchTime{};
};

class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string>;

  static void SetDefaults(Values defaults);
  // Fetches the document, unless the last successful fetch is younger than
  // `cacheExpirationSeconds`; `done` receives whether values are at hand, on the main loop.
  static void Fetch(double cacheExpirationSeconds, std::function<void(bool fetched)> done);
  static Task<bool> FetchAsync(double cacheExpirationSeconds);
  // Makes the last fetched values the active ones; `done` receives whether anything new
  // was activated.
  static void Activate(std::function<void(bool activated)> done);
  static Task<bool> ActivateAsync();
  static RemoteConfigInfo Info();
  static RemoteValue GetValue(const std::string& key);
  // Keys with an active or default value, sorted.
  static std::vector<std::string> Keys();

  // Reads a source document; false with `error` set when it is not one.
  static bool ParseDocument(const std::string& text, Values& values, std::string& error);

  explicit RemoteConfig(std::filesystem::path assetDir);

 private:
  static RemoteConfig* State();
  void Finish(std::optional<Values> values, const std::string& error, const std::function<void(bool)>& done);

  std::filesystem::path assetDir_;
  Values defaults_, fetched_, active_;
  bool fetchedNotActive_ = false;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::optional<double> lastSuccessAt_;  // SDK clock seconds
  WallClock::TimePoint fetchTime_{};
};

}  // namespace engine
