// frostlane: the game in a window, or headless on simulated time for tests and servers.
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "_InGame/GameLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/host/EngineHost.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {
// About two days of frames at 60 per second: any longer run is a typing slip.
constexpr int kMaxFrames = 10'000'000;

// A whole number of frames; false with a message naming the option otherwise.
bool ParseFrames(const std::string& text, int& out) {
  // from_chars skips no leading blanks and stops at the first character that doesn't fit, so the
  // check on `end` refuses "12abc". On failure `out` may already hold a refused number, such as
  // -5; the caller exits then.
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
  // from_chars reads "inf" and "nan" as doubles, hence isfinite. The upper bound also keeps the
  // cast below within int.
  if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds >= 0 &&
      seconds <= most) {
    // Rounds to the nearest frame: 0.26 s at a dt of 0.1 is 2.6 + 0.5 = 3.1, so 3 frames. Plain
    // truncation would lose a frame whenever the division lands just under a whole number.
    frames = static_cast<int>(seconds / dt + 0.5);
    return true;
  }
  std::cerr << "--seconds expects a number of seconds from 0 to " << most << ", got '" << text << "'\n";
  return false;
}

// The windowed loop of a start-up measurement: frames on real time, unpaced, until the
// first frame that begins with `scene` active has been drawn and presented. Prints that
// frame, the time since main() began and the wall clock, so that a script can also count
// from the moment it started the process. 1 when the window closed or `maxFrames` ran out.
int RunUntilScene(const std::string& scene, int maxFrames, std::chrono::steady_clock::time_point mainBegan) {
  RenderModule* render = RenderModule::Current();
  // Without a window the result is 2, the code main also uses for wrong options.
  if (!render || !render->HasWindow()) {
    Log::Error("--quit-at-scene needs a window");
    return 2;
  }
  Runtime& rt = *Runtime::Current();
  auto last = std::chrono::steady_clock::now();
  double dt = 1.0 / 60.0;
  // A limit of 0 or less means no limit, so --frames 0 and no --frames at all both wait until the
  // scene appears or the window closes.
  for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    // Read before the frame runs, because the frame itself may change the scene; read afterwards,
    // a frame begun in the previous scene could be counted.
    const Scene* active = SceneManager::GetActiveScene();
    const bool there = active && active->Name() == scene;
    if (!render->RunOneFrame(rt, dt)) break;
    const auto now = std::chrono::steady_clock::now();
    if (there) {
      // The steady clock measures the interval, as it can't be set back; only the system clock
      // gives a time that another process can compare with its own.
      const auto wall = std::chrono::system_clock::now().time_since_epoch();
      std::printf("first frame of %s presented: frame %llu, %.3f s after main began, at unix time %.6f\n",
                  scene.c_str(), static_cast<unsigned long long>(Time::FrameCount()),
                  std::chrono::duration<double>(now - mainBegan).count(), std::chrono::duration<double>(wall).count());
      // Output to a pipe is buffered, so it is pushed out before the shutdown begins.
      std::fflush(stdout);
      rt.SendApplicationQuit();
      return 0;
    }
    // Each frame gets the real length of the one before it; the first has none and takes 1/60 s.
    dt = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  Log::Error("{} was never shown", scene);
  rt.SendApplicationQuit();
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that the reported time includes option parsing and engine
  // start.
  const auto mainBegan = std::chrono::steady_clock::now();
  CLI::App app{"frostlane - a snowball racing game"};
  HostOptions host;
  bool headless = false, checkAssets = false, version = false;
  // -1 stands for "not given", which keeps an explicit 0 apart from it in the headless run.
  int frames = -1;
  // Read as text so that ParseFrames and ParseSeconds do the checking, with their own messages and
  // exit code 2.
  std::string framesText, secondsText;
  std::string scene, logLevel = "info", dataDir, assetDir, settingsFile, screenshot, quitAtScene;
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
  app.add_option("--quit-at-scene", quitAtScene,
                 "Windowed: end once the first frame in this scene is presented, and print when (start-up timing)");
  app.add_flag("--version", version, "Print the version and exit");
  // Returns from main by itself on a parse error or --help.
  CLI11_PARSE(app, argc, argv);

  if (version) {
    std::cout << "frostlane " << EngineHost::Version() << "\n";
    return 0;
  }
  LogLevel level;
  // The IsMember check above has already limited the name to the three listed.
  Log::ParseLevel(logLevel, level);
  Log::SetLevel(level);

  if (!framesText.empty() && !ParseFrames(framesText, frames)) return 2;
  int secondsFrames = -1;
  if (!secondsText.empty() && !ParseSeconds(secondsText, host.runtime.headlessDeltaTime, secondsFrames)) return 2;
  // Conflicting options are refused before the engine is built, so nothing has to be shut down.
  if (!quitAtScene.empty() && (headless || checkAssets || !screenshot.empty())) {
    std::cerr << "--quit-at-scene needs a window and no --screenshot; it cannot be used with --headless or "
                 "--check-assets\n";
    return 2;
  }
  if (!screenshot.empty() && (headless || checkAssets)) {
    std::cerr << "--screenshot needs a window; it cannot be taken with --headless or --check-assets\n";
    return 2;
  }

  for (const std::string& s : sets) {
    auto eq = s.find('=');
    // Splits at the first '=', so "a=b=c" sets a to "b=c" and "a=" sets an empty value; "=b" has
    // no key and is refused.
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "--set expects key=value, got '" << s << "'\n";
      return 2;
    }
    host.settingOverrides.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  // An asset check opens no window either.
  host.runtime.headless = headless || checkAssets;
  host.recordDraws = false;  // nothing here reads the headless draws back
  host.runtime.seed = seed;
  host.runtime.dataDir = dataDir;
  host.runtime.assetDir = assetDir;
  host.settingsFile = settingsFile;
  host.screenshotFile = screenshot;
  // With --frames 30 the shot is taken at frame 30; with 0 or no --frames, at frame 1.
  if (!screenshot.empty()) host.screenshotFrame = frames > 0 ? frames : 1;

  EngineHost engine(host, &frostlane::RegisterGame);
  if (!engine.Started()) return 1;
  if (checkAssets) {
    auto errors = AssetDatabase::Current()->CheckAll();
    for (const auto& e : errors) std::cerr << e << "\n";
    std::cout << (errors.empty() ? "assets: no errors\n" : "assets: " + std::to_string(errors.size()) + " error(s)\n");
    // Success needs both error-free assets and good settings; the printed count covers the asset
    // errors alone, so "no errors" can still end with 1.
    return errors.empty() && engine.SettingsOk() ? 0 : 1;
  }
  if (!engine.LoadFirstScene(scene)) return 1;

  if (host.runtime.headless) {
    // --frames wins over --seconds, and 600 frames is the fallback. Since 0 counts as given,
    // --frames 0 --seconds 5 runs no frames.
    int n = frames >= 0 ? frames : secondsFrames >= 0 ? secondsFrames : 600;
    engine.RunHeadless(n);
    Log::Info("headless run ended after {} frames ({:.2f} s of game time)", n, Time::ElapsedDouble());
    return 0;
  }
  if (!quitAtScene.empty()) {
    // Checked before the loop, which would otherwise wait for a mistyped name until the window
    // closed or the frames ran out.
    if (!SceneManager::Exists(quitAtScene)) {
      std::cerr << "--quit-at-scene: '" << quitAtScene << "' is not in the scene list\n";
      return 2;
    }
    return RunUntilScene(quitAtScene, frames, mainBegan);
  }
  // A screenshot run ends with the frame it shoots.
  return engine.RunWindowed(frames > 0 ? frames : host.screenshotFrame);
}
