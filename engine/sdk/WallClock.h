// Date and time (UTC) for what the SDK stand-ins stamp: analytics lines, fetch times,
// stored consent. A window reads the system clock. A headless run starts at the setting
// "clock.headlessStart" (ISO 8601; the real time when absent) and moves with simulated
// time, so stamps follow the stepped frames. Tests may move it further.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint UtcNow();
  // Moves this run's clock forward (or back) by `by`.
  static void Advance(std::chrono::seconds by);

  // "2025-03-01T08:00:00.250Z" (milliseconds only when not zero).
  static std::string ToIso8601(TimePoint t);
  // Accepts "YYYY-MM-DDTHH:MM:SS", an optional fraction and an optional "Z".
  static std::optional<TimePoint> ParseIso8601(const std::string& text);
};

}  // namespace engine
