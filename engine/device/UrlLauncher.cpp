/*
 * Starts xdg-open as a child process and returns without waiting for it. True therefore means that
 * the process started, not that a page opened.
 */
#include "engine/device/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

class XdgOpenLauncher final : public UrlLauncher {
 public:
  bool Launch(const std::string& url) override {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) {
      Log::Error("OpenURL: xdg-open could not be started: {}", std::strerror(rc));
      return false;
    }
    // Reap the launcher when it exits so that it leaves no zombie behind.
    std::thread([pid] {
      int status = 0;
      // A signal can interrupt the wait before the child has exited, so EINTR tries again.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return true;
  }
};

}  // namespace

std::unique_ptr<UrlLauncher> UrlLauncher::System() { return std::make_unique<XdgOpenLauncher>(); }

}  // namespace engine
