// What the fuzz targets share: a scratch folder for the files they write, and a headless
// engine whose asset folder mirrors the game's content with a scene list of its own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "_InGame/GameLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/host/EngineHost.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("frostlane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// The game's assets, linked in, except the scene list: it holds one scene, "Fuzz", whose
// file the scene target writes. Files of other targets go to assets/fuzz/.
inline engine::EngineHost& Host() {
  static engine::EngineHost* host = [] {
    engine::Log::SetConsole(false);
    const std::filesystem::path game = engine::EngineHost::DefaultAssetDir(), root = ScratchDir() / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "fuzz");
    for (const auto& e : std::filesystem::directory_iterator(game)) {
      const std::string name = e.path().filename().string();
      if (name == "scenes" || name == "project.json") continue;
      std::filesystem::create_symlink(e.path(), root / name);
    }
    nlohmann::json project;
    std::string error;
    engine::ReadJsonFile(game / "project.json", project, error);
    project["scenes"] = {"Fuzz"};
    Write(root / "project.json", project.dump());
    Write(root / "scenes/Fuzz.json", R"({"objects": []})");
    engine::HostOptions o;
    o.runtime.headless = true;
    o.runtime.assetDir = root;
    o.runtime.dataDir = ScratchDir() / "data";
    return new engine::EngineHost(o, &frostlane::RegisterGame);  // lives as long as the process
  }();
  return *host;
}

}  // namespace fuzz
