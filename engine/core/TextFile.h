// Reading whole files: the text of a file, or its JSON with an error that names the file.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// The whole file as text; empty when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// The file parsed as JSON; false with `error` ("cannot open ..." or "<file>: malformed JSON: ...").
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

}  // namespace engine
