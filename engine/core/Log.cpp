/*
 * Filters each message by level, prints it through spdlog to stderr and keeps a copy in memory for
 * searching. All calls share one state, built on first use. The level check comes first and
 * applies to both outputs, while the console switch affects printing only.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>

namespace engine {

namespace {

// On reaching this size the oldest half is erased at once, so the remaining lines are shifted once
// per 10000 writes and not on every write.
constexpr size_t kCaptureLimit = 20000;

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::vector<LogLine> captured;
  LogLevel level = LogLevel::Info;
  bool consoleOn = true;

  LogState() {
    console = spdlog::stderr_color_mt("frostlane");
    console->set_pattern("%^[%L]%$ %v");
    // spdlog's own filter lets everything through, which leaves Write as the one place that
    // decides by level.
    console->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // Relies on the enumerators being declared in rising severity.
  if (level < s.level) return;
  if (s.consoleOn) {
    switch (level) {
      case LogLevel::Info:
        s.console->info(message);
        break;
      case LogLevel::Warning:
        s.console->warn(message);
        break;
      case LogLevel::Error:
        s.console->error(message);
        break;
    }
  }
  // Keep the newest lines; a long headless run must not grow without bound.
  if (s.captured.size() >= kCaptureLimit) s.captured.erase(s.captured.begin(), s.captured.begin() + kCaptureLimit / 2);
  s.captured.push_back(LogLine{level, std::string(message)});
}

void Log::SetLevel(LogLevel level) { State().level = level; }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "info")
    out = LogLevel::Info;
  else if (text == "warning")
    out = LogLevel::Warning;
  else if (text == "error")
    out = LogLevel::Error;
  else
    return false;
  return true;
}

void Log::SetConsole(bool on) { State().consoleOn = on; }

// Refers to the live vector: a later Write may move or erase its lines, so copy what must outlast
// it.
const std::vector<LogLine>& Log::Captured() { return State().captured; }

void Log::ClearCaptured() { State().captured.clear(); }

bool Log::Contains(std::string_view text, LogLevel level) { return Count(text, level) > 0; }

// Counts matching lines, not occurrences within a line. An empty text matches every line of
// sufficient level.
size_t Log::Count(std::string_view text, LogLevel level) {
  size_t n = 0;
  for (const auto& l : State().captured)
    if (l.level >= level && l.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
