/*
 * Supplies the current UTC time and converts times to and from ISO 8601 text. The current
 * SdkModule owns the clock when there is one; otherwise the system clock answers. The two
 * conversions use neither, so they work without a module.
 */
#include "engine/sdk/WallClock.h"

#include <cstdio>
#include <ctime>

#include "engine/sdk/SdkModule.h"

namespace engine {

WallClock::TimePoint WallClock::UtcNow() {
  if (SdkModule* sdk = SdkModule::Current()) return sdk->UtcNow();
  return std::chrono::system_clock::now();
}

// With no current module this does nothing, and UtcNow keeps returning the system time.
void WallClock::Advance(std::chrono::seconds by) {
  if (SdkModule* sdk = SdkModule::Current()) sdk->AdvanceClock(by);
}

std::string WallClock::ToIso8601(TimePoint t) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  auto secs = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Division rounds toward zero, so a time before 1970 leaves a negative remainder: -250 ms gives
  // 0 s and -250, which becomes -1 s and 750 and prints as 23:59:59.750.
  if (millis < 0) {
    millis += 1000;
    --secs;
  }
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[40];
  if (millis)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<WallClock::TimePoint> WallClock::ParseIso8601(const std::string& text) {
  int y, mo, d, h, mi, s, used = 0;
  // %n stores how many characters were read and is not counted in the result, so a full match
  // still returns 6.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  double fraction = 0;
  size_t pos = static_cast<size_t>(used);
  if (pos < text.size() && text[pos] == '.') {
    size_t end = pos + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == pos + 1) return std::nullopt;
    fraction = std::stod("0" + text.substr(pos, end - pos));
    pos = end;
  }
  if (pos < text.size() && text[pos] == 'Z') ++pos;
  if (pos != text.size()) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm takes the fields as UTC, where mktime would apply the local time zone.
  std::time_t secs = timegm(&tm);
  return std::chrono::system_clock::from_time_t(secs) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(fraction));
}

}  // namespace engine
