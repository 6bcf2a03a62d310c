// Hands an accepted web address to the desktop. The system launcher runs xdg-open with
// the address as its one argument (no shell sees it); headless runs have no launcher.
#pragma once

#include <memory>
#include <string>

namespace engine {

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // False (with the reason logged) when the launcher could not be started.
  virtual bool Launch(const std::string& url) = 0;

  static std::unique_ptr<UrlLauncher> System();
};

}  // namespace engine
