#include "engine/core/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
nlohmann::json gValues = nlohmann::json::object();
std::vector<std::pair<std::string, std::string>> gOverrides;

nlohmann::json ParseOverride(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (...) {
    return text;
  }
}

// "ads.bannerId" -> {"ads": {"bannerId": ...}}
const nlohmann::json* Lookup(const nlohmann::json& root, const std::string& key) {
  const nlohmann::json* node = &root;
  size_t start = 0;
  while (true) {
    size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object() || !node->contains(part)) return nullptr;
    node = &(*node)[part];
    if (dot == std::string::npos) return node;
    start = dot + 1;
  }
}

std::string EnvName(const std::string& key) {
  std::string env = "FROSTLANE_";
  for (char c : key) env += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
  return env;
}
}  // namespace

bool Settings::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot open settings file " + file.string();
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    nlohmann::json j = nlohmann::json::parse(ss.str());
    if (!j.is_object()) {
      error = file.string() + ": settings must be a JSON object";
      return false;
    }
    gValues = std::move(j);
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + ": malformed JSON: " + e.what();
    return false;
  }
  return true;
}

void Settings::SetOverrides(std::vector<std::pair<std::string, std::string>> overrides) {
  gOverrides = std::move(overrides);
}

void Settings::Reset() {
  gValues = nlohmann::json::object();
  gOverrides.clear();
}

std::optional<nlohmann::json> Settings::Get(const std::string& key) {
  for (auto it = gOverrides.rbegin(); it != gOverrides.rend(); ++it)
    if (it->first == key) return ParseOverride(it->second);
  if (const char* env = std::getenv(EnvName(key).c_str())) return ParseOverride(env);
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

const nlohmann::json& Settings::All() { return gValues; }

}  // namespace engine
