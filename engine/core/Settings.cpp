#include "engine/core/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {

namespace {
nlohmann::json gValues = nlohmann::json::object();
std::vector<std::pair<std::string, std::string>> gOverrides;
std::set<std::string> gReportedEnv;

std::map<std::string, SettingType>& Declared() {
  static std::map<std::string, SettingType> declared;
  return declared;
}

nlohmann::json ParseOverride(const std::string& key, const std::string& text) {
  auto type = Settings::DeclaredType(key);
  if (type == SettingType::String) return text;
  try {
    return nlohmann::json::parse(text);
  } catch (...) {
    return text;
  }
}

bool Matches(const nlohmann::json& v, SettingType type) {
  switch (type) {
    case SettingType::String:
      return v.is_string();
    case SettingType::Bool:
      return v.is_boolean();
    case SettingType::Number:
      return v.is_number();
    case SettingType::Array:
      return v.is_array();
    case SettingType::Object:
      return v.is_object();
  }
  return false;
}

const char* Expected(SettingType type) {
  switch (type) {
    case SettingType::String:
      return "a string";
    case SettingType::Bool:
      return "true or false";
    case SettingType::Number:
      return "a number";
    case SettingType::Array:
      return "an array";
    case SettingType::Object:
      return "an object";
  }
  return "?";
}

std::string TypeError(const std::string& key, SettingType type) {
  return "setting \"" + key + "\" must be " + Expected(type);
}

std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dot = key.find('.', start);
    parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

// "ads.bannerId" -> {"ads": {"bannerId": ...}}
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& key) {
  const nlohmann::json* node = &root;
  for (const std::string& part : SplitKey(key)) {
    if (!node->is_object() || !node->contains(part)) return nullptr;
    node = &(*node)[part];
  }
  return node;
}

// Removes declared keys of the wrong type (and groups that are not objects but hold
// declared keys), so their readers fall back to their defaults.
void DropMistyped(nlohmann::json& root, std::vector<std::string>& errors) {
  for (const auto& [key, type] : Declared()) {
    auto parts = SplitKey(key);
    nlohmann::json* node = &root;
    std::string path;
    for (size_t i = 0; i < parts.size(); ++i) {
      path += (i ? "." : "") + parts[i];
      auto it = node->find(parts[i]);
      if (it == node->end()) break;
      bool last = i + 1 == parts.size();
      if (!last && !it->is_object()) {
        errors.push_back(TypeError(path, SettingType::Object));
        node->erase(it);
        break;
      }
      if (last && !Matches(*it, type)) {
        errors.push_back(TypeError(key, type));
        node->erase(it);
        break;
      }
      node = &*it;
    }
  }
}

std::string EnvName(const std::string& key) {
  std::string env = "FROSTLANE_";
  for (char c : key) env += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
  return env;
}
}  // namespace

void Settings::Declare(std::string key, SettingType type) { Declared()[std::move(key)] = type; }

std::optional<SettingType> Settings::DeclaredType(const std::string& key) {
  auto it = Declared().find(key);
  if (it == Declared().end()) return std::nullopt;
  return it->second;
}

bool Settings::Load(const std::filesystem::path& file, std::string& error) {
  std::optional<std::string> text = ReadTextFile(file);
  if (!text) {
    error = "cannot open settings file " + file.string();
    return false;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(*text);
    if (!j.is_object()) {
      error = file.string() + ": settings must be a JSON object";
      return false;
    }
    std::vector<std::string> errors;
    DropMistyped(j, errors);
    gValues = std::move(j);
    if (!errors.empty()) {
      error = file.string() + ": ";
      for (size_t i = 0; i < errors.size(); ++i) error += (i ? "; " : "") + errors[i];
      return false;
    }
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": malformed JSON: " + e.what();
    return false;
  }
  return true;
}

void Settings::SetOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
  gOverrides.clear();
  for (auto& [key, text] : overrides) {
    auto type = DeclaredType(key);
    if (type && !Matches(ParseOverride(key, text), *type)) {
      Log::Error("override {}={}: {}; it is ignored", key, text, TypeError(key, *type));
      continue;
    }
    gOverrides.emplace_back(std::move(key), std::move(text));
  }
}

void Settings::Reset() {
  gValues = nlohmann::json::object();
  gOverrides.clear();
  gReportedEnv.clear();
}

std::optional<nlohmann::json> Settings::Get(const std::string& key) {
  for (auto it = gOverrides.rbegin(); it != gOverrides.rend(); ++it)
    if (it->first == key) return ParseOverride(key, it->second);
  std::string env = EnvName(key);
  if (const char* text = std::getenv(env.c_str())) {
    nlohmann::json v = ParseOverride(key, text);
    auto type = DeclaredType(key);
    if (!type || Matches(v, *type)) return v;
    if (gReportedEnv.insert(env).second) Log::Error("{}: {}; it is ignored", env, TypeError(key, *type));
  }
  if (const nlohmann::json* v = Lookup(gValues, key)) return *v;
  return std::nullopt;
}

bool Settings::Has(const std::string& key) { return Get(key).has_value(); }

std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto v = Get(key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return v->dump();
  Log::Error("setting \"{}\" must be a string", key);
  return def;
}

bool Settings::GetBool(const std::string& key, bool def) {
  auto v = Get(key);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  Log::Error("setting \"{}\" must be true or false", key);
  return def;
}

double Settings::GetNumber(const std::string& key, double def) {
  auto v = Get(key);
  if (!v) return def;
  if (v->is_number()) return v->get<double>();
  Log::Error("setting \"{}\" must be a number", key);
  return def;
}

namespace {
template <class T>
T GetWhole(const std::string& key, T def) {
  auto v = Settings::Get(key);
  if (!v) return def;
  if (v->is_number_integer() && !v->is_number_unsigned()) {
    int64_t i = v->get<int64_t>();
    if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max()) return static_cast<T>(i);
  } else if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
  } else if (v->is_number()) {
    double d = v->get<double>();
    // The upper bound is exclusive: the largest value is 2^bits - 1, and 2^bits itself is exact as a double.
    const double top = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (d == std::floor(d) && d >= -top && d < top) return static_cast<T>(d);
  } else {
    Log::Error("setting \"{}\" must be a whole number; {} is used", key, def);
    return def;
  }
  Log::Error("setting \"{}\" = {} is not a whole number from {} to {}; {} is used", key, v->dump(),
             std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), def);
  return def;
}
}  // namespace

int Settings::GetInt(const std::string& key, int def) { return GetWhole<int>(key, def); }
int64_t Settings::GetInt64(const std::string& key, int64_t def) { return GetWhole<int64_t>(key, def); }

const nlohmann::json& Settings::All() { return gValues; }

}  // namespace engine
