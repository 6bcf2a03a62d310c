/*
 * Checks web addresses, records the accepted ones in the current DeviceModule and hands them to
 * its launcher, while frame-rate calls go on to Time. OpenURL runs the check first, so a refused
 * address reaches neither the record nor the launcher. The record lives in the module of the
 * current runtime: without one OpenURL returns false and OpenedUrls is empty.
 */
#include "engine/device/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceModule.h"

namespace engine {

namespace {

constexpr size_t kMaxUrlLength = 2048;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The refused address as it may appear in the log: control bytes escaped, cut short.
std::string Printable(std::string_view url) {
  std::string out;
  for (unsigned char c : url.substr(0, 200)) {
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace

const char* Application::Version() { return FROSTLANE_APP_VERSION; }

bool Application::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  // Spaces and control characters have no place in an address; they only ever carry
  // tricks (split arguments, forged log lines).
  if (std::any_of(url.begin(), url.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
      }))
    return false;
  std::string_view host = url.substr(rest);
  host = host.substr(0, host.find_first_of("/?#"));
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL refused \"{}\": only http and https addresses are opened", Printable(url));
    return false;
  }
  DeviceModule* m = DeviceModule::Current();
  if (!m) {
    Log::Error("OpenURL: no device module in this run");
    return false;
  }
  std::string u(url);
  // Recorded before the launch, so an address whose launcher fails to start is in the list too.
  m->OpenedUrls().push_back(u);
  if (!m->Launcher()) {
    Log::Info("OpenURL (headless, recorded): {}", u);
    return true;
  }
  Log::Info("OpenURL: {}", u);
  return m->Launcher()->Launch(u);
}

std::vector<std::string> Application::OpenedUrls() {
  DeviceModule* m = DeviceModule::Current();
  return m ? m->OpenedUrls() : std::vector<std::string>{};
}

int Application::TargetFrameRate() { return Time::TargetFrameRate(); }

// Zero and negative rates all become -1, the platform's default.
void Application::SetTargetFrameRate(int fps) { Time::SetTargetFrameRate(fps <= 0 ? -1 : fps); }

}  // namespace engine
