/*
 * Holds the parsed settings file and the overrides in file-wide state and answers reads by key. A
 * read passes through Get, which tries the overrides, then the environment, then the file's JSON;
 * the typed getters convert what it returns or fall back to the caller's default. Declared types
 * decide how override text is parsed and which values are dropped, so declarations must come
 * before Load and SetOverrides. Load should also come before SetOverrides, whose check for unknown
 * keys counts the keys of the loaded file as known.
 */
#include "engine/core/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {

namespace {
// Stays a JSON object: Load refuses any other root, and KnownKeys relies on this when it asks for
// member names.
nlohmann::json gValues = nlohmann::json::object();
// Kept in the order given, repeats included; Get searches from the back, so the last one wins.
std::vector<std::pair<std::string, std::string>> gOverrides;
// Environment names whose wrong type was already logged, so that repeated reads do not repeat the
// message.
std::set<std::string> gReportedEnv;

// A local static is built on first use, so registrars in other source files can declare keys
// whatever the order of static initialisation.
std::map<std::string, SettingType>& Declared() {
  static std::map<std::string, SettingType> declared;
  return declared;
}

// A key declared as String keeps its text untouched, so 007 stays "007". For other keys 12 becomes
// a number and true a boolean, while abc is not JSON and comes back as a string, which the
// caller's type check may then refuse.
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
    // Accepts fractions too; GetWhole checks for whole numbers at the time of reading.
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

// Splits at each dot and keeps empty parts, so the result has at least one element. For
// "ads.bannerId" the dot is at 3: "ads" is taken, start becomes 4 and the rest is the last part.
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
    // The contains check must come first: the const operator[] may not be used with a missing key.
    // The result points into root and dies with it.
    if (!node->is_object() || !node->contains(part)) return nullptr;
    node = &(*node)[part];
  }
  return node;
}

// Removes declared keys of the wrong type (and groups that are not objects but hold
// declared keys), so their readers fall back to their defaults.
void DropMistyped(nlohmann::json& root, std::vector<std::string>& errors) {
  // Needs root to be an object. If "ads" holds 5 and both "ads.a" and "ads.b" are declared, the
  // first pass reports and erases "ads"; the second finds nothing and stops, so the group is
  // reported once.
  for (const auto& [key, type] : Declared()) {
    auto parts = SplitKey(key);
    nlohmann::json* node = &root;
    std::string path;
    for (size_t i = 0; i < parts.size(); ++i) {
      path += (i ? "." : "") + parts[i];
      auto it = node->find(parts[i]);
      // A missing key is no error; its reader uses the default.
      if (it == node->end()) break;
      bool last = i + 1 == parts.size();
      if (!last && !it->is_object()) {
        errors.push_back(TypeError(path, SettingType::Object));
        // The erase invalidates the iterator, so the walk of this key has to end here.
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

// Every key a reader may ask for: the declared ones and the leaves of the file.
std::set<std::string> KnownKeys() {
  std::set<std::string> keys;
  for (const auto& [key, type] : Declared()) keys.insert(key);
  std::vector<std::pair<std::string, const nlohmann::json*>> open{{"", &gValues}};
  while (!open.empty()) {
    // Copies the entry, so prefix outlives the pop_back and any growth of the vector below.
    auto [prefix, node] = open.back();
    open.pop_back();
    for (auto it = node->begin(); it != node->end(); ++it) {
      std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
      if (it->is_object())
        open.emplace_back(key, &*it);
      else
        keys.insert(key);
    }
  }
  return keys;
}

// Edit distance ignoring case, with a single row of the table. Before each update row[j] still
// holds the value for the shorter prefix of a, and diagonal the one to its left. "baner" to
// "banner" gives 1, one insertion.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (std::tolower(a[i - 1]) != std::tolower(b[j - 1]))});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The first candidate wins a tie, and no candidates give an empty string.
std::string Nearest(const std::string& name, const std::vector<std::string>& candidates) {
  std::string best;
  size_t bestDistance = SIZE_MAX;
  for (const std::string& c : candidates)
    if (size_t d = Distance(name, c); d < bestDistance) bestDistance = d, best = c;
  return best;
}

// Variables of this prefix that are the host's own, not settings.
bool IsHostVariable(const std::string& name) { return name == "FROSTLANE_ASSET_DIR"; }
}  // namespace

// The mapping cannot be reversed: "a.b" and "a_b" both give FROSTLANE_A_B. Callers therefore
// convert keys to names and compare those.
std::string Settings::EnvName(const std::string& key) {
  std::string env = "FROSTLANE_";
  for (char c : key) env += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
  return env;
}

// Declaring a key again replaces its type.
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
    // The failures above leave the previous values in place. From here the new file replaces them
    // as a whole, even when mistyped keys make the result false.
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

// Replaces the earlier overrides rather than adding to them.
void Settings::SetOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
  gOverrides.clear();
  for (auto& [key, text] : overrides) {
    auto type = DeclaredType(key);
    if (type && !Matches(ParseOverride(key, text), *type)) {
      Log::Error("override {}={}: {}; it is ignored", key, text, TypeError(key, *type));
      continue;
    }
    // The strings are moved out only after the type check and its message have used them.
    gOverrides.emplace_back(std::move(key), std::move(text));
  }
  // A misspelt key would otherwise be ignored without a word.
  const std::set<std::string> known = KnownKeys();
  const std::vector<std::string> keys(known.begin(), known.end());
  for (const auto& [key, text] : gOverrides)
    if (!known.count(key))
      Log::Warning("override {}: no such setting; the nearest known key is \"{}\"", key, Nearest(key, keys));
  std::vector<std::string> envNames;
  for (const std::string& k : keys) envNames.push_back(EnvName(k));
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    if (name.rfind("FROSTLANE_", 0) != 0 || IsHostVariable(name)) continue;
    if (std::find(envNames.begin(), envNames.end(), name) == envNames.end())
      Log::Warning("environment variable {}: no such setting; the nearest known one is {}", name,
                   Nearest(name, envNames));
  }
}

// Declarations stay, since static registrars run only once per process.
void Settings::Reset() {
  gValues = nlohmann::json::object();
  gOverrides.clear();
  gReportedEnv.clear();
}

std::optional<nlohmann::json> Settings::Get(const std::string& key) {
  // With a=1 followed by a=2 the backward search returns 2. No type check is needed for keys
  // declared before SetOverrides, which dropped the mismatches.
  for (auto it = gOverrides.rbegin(); it != gOverrides.rend(); ++it)
    if (it->first == key) return ParseOverride(key, it->second);
  std::string env = EnvName(key);
  if (const char* text = std::getenv(env.c_str())) {
    nlohmann::json v = ParseOverride(key, text);
    auto type = DeclaredType(key);
    if (!type || Matches(v, *type)) return v;
    // insert reports true only for a new name, so each variable is logged once until Reset. The
    // read then falls through to the file's value.
    if (gReportedEnv.insert(env).second) Log::Error("{}: {}; it is ignored", env, TypeError(key, *type));
  }
  if (const nlohmann::json* v = Lookup(gValues, key)) return *v;
  return std::nullopt;
}

// A key the file sets to null counts as present, though the typed getters report it and return
// their default.
bool Settings::Has(const std::string& key) { return Get(key).has_value(); }

std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto v = Get(key);
  if (!v) return def;
  if (v->is_string()) return v->get<std::string>();
  // Override text of an undeclared key may have parsed as a number or boolean, so it is turned
  // back into text. The spelling can change: 1.50 comes back as "1.5".
  if (v->is_number() || v->is_boolean()) return v->dump();
  Log::Error("setting \"{}\" must be a string", key);
  return def;
}

// No conversion from other types: 1 or "yes" is logged on every call and gives the default.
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
  // The parser stores non-negative integers as unsigned and negative ones as signed, and
  // is_number_integer is true for both. Each kind is compared in its own type before the cast:
  // 3000000000 read as int exceeds 2147483647 and falls to the range error below.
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
    // For int, top is 2147483648.0: that value is refused, while -2147483648.0 passes. 3.0 reads
    // as 3 and 2.5 is refused. The range test must precede the cast, which is undefined for values
    // that do not fit.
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

// The file's values alone, without overrides or environment. The reference sees later Load and
// Reset calls.
const nlohmann::json& Settings::All() { return gValues; }

}  // namespace engine
