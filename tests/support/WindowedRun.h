// Runs the game binary in a real window for the tests that need one: an Xvfb server
// on a free display, stopped when the test ends, and a run of the game whose output
// (both streams) the test reads.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace windowed_test {

namespace fs = std::filesystem;

inline std::string FindProgram(const char* name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    fs::path p = fs::path(dir) / name;
    if (fs::exists(p)) return p.string();
  }
  return {};
}

class Xvfb {
 public:
  bool Start() {
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return false;
    for (int n = 90 + getpid() % 50; n < 250; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists("/tmp/.X11-unix/X" + std::to_string(n)))
        continue;
      std::string display = ":" + std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "540x960x24", "-nolisten", "tcp", nullptr);
        _exit(127);
      }
      // Wait for its socket; a display taken in between makes it exit, then try the next.
      for (int i = 0; i < 100; ++i) {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
          display_ = display;
          return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
    return false;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  ~Xvfb() { Stop(); }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct GameRun {
  int exitCode = -1;
  std::string output;
};

// Runs `command` through the shell and collects what it prints.
inline GameRun RunCaptured(const std::string& command) {
  GameRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The game in a window on `display` with `args`, its data in a fresh folder and leak
// checks off (the GL and X libraries keep what they allocate).
inline GameRun RunGame(const std::string& display, const std::string& env, const std::string& args) {
  fs::path data = fs::temp_directory_path() / ("frostlane-windowed-" + std::to_string(getpid()));
  fs::remove_all(data);
  GameRun r = RunCaptured("DISPLAY=" + display + " ASAN_OPTIONS=detect_leaks=0 " + env + " " + FROSTLANE_BINARY +
                          " --data-dir " + data.string() + " " + args);
  fs::remove_all(data);
  return r;
}

}  // namespace windowed_test
