// The values the game would otherwise build in (ad unit ids, addresses, switches),
// read from assets/settings.json or --settings FILE. Any value can be overridden by a
// FROSTLANE_<KEY> environment variable (the key upper-cased, dots as underscores) or by
// --set key=value on the command line, in that order of strength.
//
// Modules declare the keys they read with their type. A declared key of the wrong type,
// in the file or in an override, is reported by name and ignored, so its reader falls
// back to its default while every other value still holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class SettingType { String, Bool, Number, Array, Object };

class Settings {
 public:
  // Loads the file; false (and `error` naming the file or key) when it is malformed.
  // A wrong-typed declared key makes Load return false too, but keeps the other values.
  static bool Load(const std::filesystem::path& file, std::string& error);
  // Overrides of a wrong type for a declared key are logged by key and dropped. Overrides
  // and FROSTLANE_ variables naming no known key (declared, or present in the file) are
  // reported with the nearest known one; they are kept, as a key may be read undeclared.
  static void SetOverrides(std::vector<std::pair<std::string, std::string>> overrides);
  // "ads.house.banner.failCode" -> "FROSTLANE_ADS_HOUSE_BANNER_FAILCODE".
  static std::string EnvName(const std::string& key);
  static void Reset();

  // Declares `key` ("ads.keyword") as read with `type`; call from a static registrar.
  static void Declare(std::string key, SettingType type);
  static std::optional<SettingType> DeclaredType(const std::string& key);

  static bool Has(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool GetBool(const std::string& key, bool def = false);
  static double GetNumber(const std::string& key, double def = 0);
  // Whole numbers: a fraction or a number outside the type's range is reported by key
  // and reads as the default.
  static int GetInt(const std::string& key, int def = 0);
  static int64_t GetInt64(const std::string& key, int64_t def = 0);
  // The raw value after overrides (overrides parse as JSON when they can, else as text;
  // overrides of keys declared as strings are always taken as text).
  static std::optional<nlohmann::json> Get(const std::string& key);
  static const nlohmann::json& All();
};

// Declares settings keys from a module's .cpp at static-initialisation time.
struct SettingsDeclaration {
  SettingsDeclaration(std::initializer_list<std::pair<const char*, SettingType>> keys) {
    for (const auto& [key, type] : keys) Settings::Declare(key, type);
  }
};

}  // namespace engine
