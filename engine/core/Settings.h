// The values the game would otherwise build in (ad unit ids, addresses, switches),
// read from assets/settings.json or --settings FILE. Any value can be overridden by a
// FROSTLANE_<KEY> environment variable (the key upper-cased, dots as underscores) or by
// --set key=value on the command line, in that order of strength.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  // Loads the file; false (and `error` naming the file or key) when it is malformed.
  static bool Load(const std::filesystem::path& file, std::string& error);
  static void SetOverrides(std::vector<std::pair<std::string, std::string>> overrides);
  static void Reset();

  static bool Has(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool GetBool(const std::string& key, bool def = false);
  static double GetNumber(const std::string& key, double def = 0);
  static int GetInt(const std::string& key, int def = 0) { return static_cast<int>(GetNumber(key, def)); }
  // The raw value after overrides (overrides parse as JSON when they can, else as text).
  static std::optional<nlohmann::json> Get(const std::string& key);
  static const nlohmann::json& All();
};

}  // namespace engine
