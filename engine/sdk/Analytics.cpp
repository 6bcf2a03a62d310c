/*
 * Records events and user properties as JSON lines appended to a file. The static calls find the
 * instance through State(), ask Recording() whether the status allows it, build the line from
 * Stamp() and pass it to Append(). With no SDK module, or with a status other than Available,
 * nothing is written.
 */
#include "engine/sdk/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/WallClock.h"

namespace engine {

namespace {
const SettingsDeclaration kSettings{{"analytics.file", SettingType::String},
                                    {"analytics.dependencyStatus", SettingType::String}};

constexpr AnalyticsStatus kStatuses[] = {AnalyticsStatus::Available, AnalyticsStatus::UnavailableDisabled,
                                         AnalyticsStatus::UnavailableMissing, AnalyticsStatus::UnavailableUpdating,
                                         AnalyticsStatus::UnavailableOther};

nlohmann::ordered_json Stamp(const char* kind, const std::string& name) {
  return {{"time", WallClock::ToIso8601(WallClock::UtcNow())}, {"kind", kind}, {"name", name}};
}
}  // namespace

const char* AnalyticsStatusName(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Available:
      return "Available";
    case AnalyticsStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case AnalyticsStatus::UnavailableMissing:
      return "UnavailableMissing";
    case AnalyticsStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case AnalyticsStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "?";
}

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {
  std::string name = Settings::GetString("analytics.dependencyStatus", "Available");
  bool known = false;
  for (AnalyticsStatus s : kStatuses)
    if (name == AnalyticsStatusName(s)) status_ = s, known = true;
  // A misspelt setting turns recording off rather than falling back to Available.
  if (!known) {
    Log::Error("setting \"analytics.dependencyStatus\": unknown status \"{}\"; UnavailableOther is reported", name);
    status_ = AnalyticsStatus::UnavailableOther;
  }
}

Analytics* Analytics::State() {
  SdkModule* sdk = SdkModule::Require("analytics");
  return sdk ? &sdk->GetAnalytics() : nullptr;
}

std::filesystem::path Analytics::File() {
  Analytics* a = State();
  return a ? a->file_ : std::filesystem::path();
}

void Analytics::SetDependencyStatus(AnalyticsStatus status) {
  if (Analytics* a = State()) {
    a->status_ = status;
    // Lets Recording() warn once more, so each newly set status is reported.
    a->warnedUnavailable_ = false;
  }
}

void Analytics::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
  Analytics* a = State();
  if (!a) return;
  SdkModule::Current()->Post([a, done] {
    // The status is read when the callback runs, so a SetDependencyStatus made after the call
    // still counts.
    if (done) done(a->status_);
  });
}

bool Analytics::Recording() {
  if (status_ == AnalyticsStatus::Available) return true;
  if (!warnedUnavailable_) {
    warnedUnavailable_ = true;
    Log::Warning("analytics is {}: events are not recorded", AnalyticsStatusName(status_));
  }
  return false;
}

void Analytics::Append(const std::string& line) {
  // Opened at the first write and kept open; append mode preserves lines from earlier runs.
  if (!out_.is_open()) out_.open(file_, std::ios::app);
  out_ << line << '\n';
  // Flushed per line, so a crash loses no finished line from the stream's buffer and a write error
  // shows up in the test below.
  out_.flush();
  if (!out_ && !warnedWrite_) {
    warnedWrite_ = true;
    Log::Error("analytics: cannot write {}; events are lost", file_.string());
  }
  if (!out_) {
    // Closing makes the next Append open the file again, so recording can resume once the path is
    // writable; the current line is not retried. clear() comes last because close() can itself set
    // the fail bit.
    out_.close();
    out_.clear();
  }
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  Analytics* a = State();
  if (!a || !a->Recording()) return;
  nlohmann::ordered_json line = Stamp("event", name);
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // visit stores each value under its own JSON type, so numbers stay numbers. If two parameters
  // share a name, the later value wins.
  for (const AnalyticsParam& p : params) std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
  line["params"] = std::move(values);
  // An indent of -1 keeps the record on one line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default would throw.
  a->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  Analytics* a = State();
  if (!a || !a->Recording()) return;
  nlohmann::ordered_json line = Stamp("userProperty", name);
  line["value"] = value;
  a->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace engine
