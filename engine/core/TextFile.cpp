#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(file);
  if (!text) {
    error = "cannot open " + file.string();
    return false;
  }
  try {
    out = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax errors: a number beyond the range of a double is an out_of_range.
    error = file.string() + ": malformed JSON: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
