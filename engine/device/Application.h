// The application's own facts and requests to the system: version, web pages, frame rate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  // The version of the build (the CMake project version), e.g. "1.0.0".
  static const char* Version();
  // Opens an http or https address in the user's browser; anything else (other
  // schemes, spaces, control characters, no host) is refused and logged. Headless runs
  // record the address instead of opening it. False when refused or failed.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // Every address OpenURL accepted in this run, in order.
  static std::vector<std::string> OpenedUrls();
  // Frames per second the window loop aims at; -1 for the platform's default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
