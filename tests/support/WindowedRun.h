// Runs the game binary in a real window for the tests that need one: an Xvfb server
// on a free display, stopped when the test ends, and a run of the game whose output
// (both streams) the test reads.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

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
  // Xvfb picks a free display itself and writes its number to a pipe once it listens
  // (-displayfd), so tests started side by side never share one display: choosing a number
  // here and waiting for its socket could see another test's server and take it for ours.
  bool Start() {
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    // The number and a newline; a busy machine may take a while to start the server.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      if (poll(&wait, 1, 200) <= 0) continue;
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;  // the server exited without a display
      number.append(buf, size_t(n));
    }
    close(fds[0]);
    const size_t end = number.find('\n');
    if (end == std::string::npos || end == 0) {
      Stop();
      return false;
    }
    display_ = ":" + number.substr(0, end);
    return true;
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
