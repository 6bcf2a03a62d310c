// frostlane: the game in a window, or headless on simulated time for tests and servers.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

#include "_InGame/GameLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/host/EngineHost.h"

using namespace engine;

namespace {
// About two days of frames at 60 per second: any longer run is a typing slip.
constexpr int kMaxFrames = 10'000'000;

// A whole number of frames; false with a message naming the option otherwise.
bool ParseFrames(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= kMaxFrames) return true;
  std::cerr << "--frames expects a whole number from 0 to " << kMaxFrames << ", got '" << text << "'\n";
  return false;
}

// Seconds of simulated time, turned into frames of `dt`.
bool ParseSeconds(const std::string& text, double dt, int& frames) {
  double seconds = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const double most = kMaxFrames * dt;
  if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0 &&
      seconds <= most) {
    frames = static_cast<int>(seconds / dt + 0.5);
    return true;
  }
  std::cerr << "--seconds expects a number of seconds from 0 to " << most << ", got '" << text << "'\n";
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"frostlane - a snowball racing game"};
  HostOptions host;
  bool headless = false, checkAssets = false, version = false;
  int frames = -1;
  std::string framesText, secondsText;
  std::string scene, logLevel = "info", dataDir, assetDir, settingsFile, screenshot;
  std::vector<std::string> sets;
  uint64_t seed = 1;

  app.add_flag("--headless", headless, "Run without a window, audio device or GL, on simulated time");
  app.add_option("--frames", framesText, "Stop after this many frames");
  app.add_option("--seconds", secondsText, "Headless: stop after this much simulated time");
  app.add_option("--seed", seed, "Seed of every random draw");
  app.add_option("--data-dir", dataDir, "Folder of the player's data (default $XDG_DATA_HOME/frostlane)");
  app.add_option("--assets", assetDir, "Content folder (default: the one the game was built with)");
  app.add_option("--settings", settingsFile, "Settings file (default assets/settings.json)");
  app.add_option("--set", sets, "Override a setting: --set key=value (repeatable)");
  app.add_option("--scene", scene, "Start in this scene instead of the first");
  app.add_flag("--check-assets", checkAssets, "Load every scene, template and data asset, report errors, exit");
  app.add_option("--log-level", logLevel, "info, warning or error")->check(CLI::IsMember({"info", "warning", "error"}));
  app.add_option("--screenshot", screenshot, "Windowed: write the last frame (see --frames) as a PNG file");
  app.add_option("--width", host.windowWidth, "Window width in pixels (default 540)")->check(CLI::Range(64, 8192));
  app.add_option("--height", host.windowHeight, "Window height in pixels (default 960)")->check(CLI::Range(64, 8192));
  app.add_flag("--version", version, "Print the version and exit");
  CLI11_PARSE(app, argc, argv);

  if (version) {
    std::cout << "frostlane " << EngineHost::Version() << "\n";
    return 0;
  }
  LogLevel level;
  Log::ParseLevel(logLevel, level);
  Log::SetLevel(level);

  if (!framesText.empty() && !ParseFrames(framesText, frames)) return 2;
  int secondsFrames = -1;
  if (!secondsText.empty() && !ParseSeconds(secondsText, host.runtime.headlessDeltaTime, secondsFrames)) return 2;
  if (!screenshot.empty() && (headless || checkAssets)) {
    std::cerr << "--screenshot needs a window; it cannot be taken with --headless or --check-assets\n";
    return 2;
  }

  for (const std::string& s : sets) {
    auto eq = s.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "--set expects key=value, got '" << s << "'\n";
      return 2;
    }
    host.settingOverrides.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  host.runtime.headless = headless || checkAssets;
  host.runtime.seed = seed;
  host.runtime.dataDir = dataDir;
  host.runtime.assetDir = assetDir;
  host.settingsFile = settingsFile;
  host.screenshotFile = screenshot;
  if (!screenshot.empty()) host.screenshotFrame = frames > 0 ? frames : 1;

  EngineHost engine(host, &frostlane::RegisterGame);
  if (!engine.Started()) return 1;
  if (checkAssets) {
    auto errors = AssetDatabase::Current()->CheckAll();
    for (const auto& e : errors) std::cerr << e << "\n";
    std::cout << (errors.empty() ? "assets: no errors\n" : "assets: " + std::to_string(errors.size()) + " error(s)\n");
    return errors.empty() && engine.SettingsOk() ? 0 : 1;
  }
  if (!engine.LoadFirstScene(scene)) return 1;

  if (host.runtime.headless) {
    int n = frames >= 0 ? frames : secondsFrames >= 0 ? secondsFrames : 600;
    engine.RunHeadless(n);
    Log::Info("headless run ended after {} frames ({:.2f} s of game time)", n, Time::ElapsedDouble());
    return 0;
  }
  // A screenshot run ends with the frame it shoots.
  return engine.RunWindowed(frames > 0 ? frames : host.screenshotFrame);
}
