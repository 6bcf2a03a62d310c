// The analytics stand-in: events with ordered named parameters and user properties,
// each appended as one JSON object a line, with its UTC time, to a file in the data
// folder ("analytics.file", default analytics.jsonl):
//   {"time":"2025-03-01T08:00:00Z","kind":"event","name":"level_end","params":{"Level":"3"}}
//   {"time":"2025-03-01T08:00:01Z","kind":"userProperty","name":"Day","value":"2"}
// The dependency check answers with "analytics.dependencyStatus" (default "Available");
// while it names another status, nothing is recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class AnalyticsStatus {
  Available,
  UnavailableDisabled,
  UnavailableMissing,
  UnavailableUpdating,
  UnavailableOther
};
const char* AnalyticsStatusName(AnalyticsStatus status);

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
};

class Analytics {
 public:
  // Answers on the main loop with the configured status.
  static void CheckDependencies(std::function<void(AnalyticsStatus)> done);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // Changes what the dependency check answers from now on, as the setting would (a
  // test's SDK that becomes available after some checks).
  static void SetDependencyStatus(AnalyticsStatus status);
  // Where the lines go.
  static std::filesystem::path File();

  explicit Analytics(std::filesystem::path file);

 private:
  static Analytics* State();
  bool Recording();
  void Append(const std::string& line);

  std::filesystem::path file_;
  std::ofstream out_;
  AnalyticsStatus status_ = AnalyticsStatus::Available;
  bool warnedUnavailable_ = false;
  bool warnedWrite_ = false;
};

}  // namespace engine
