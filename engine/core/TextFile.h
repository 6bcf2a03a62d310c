// Whole files: the text of a file, or its JSON with an error that names the file; and a
// file written whole, so that a failed write never leaves it half written or empty.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file as text; empty when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// The file parsed as JSON; false with `error` ("cannot open ..." or "<file>: malformed JSON: ...").
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);
// Makes `text` the whole of `file`: written to a temporary file in the same folder, flushed
// to the disk and renamed over the old one, so readers see the old file or the new one and
// never a part. False with `error` when any step fails (a full disk, a folder that cannot
// be written); the old file is then as it was and the temporary file is gone.
bool WriteTextFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace engine
