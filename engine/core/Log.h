// The engine's debug log: information, warning and error levels over spdlog, with a
// capture of recent lines that tests read back.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  // Lines below `level` are neither printed nor captured.
  static void SetLevel(LogLevel level);
  // "info", "warning" or "error"; false for anything else.
  static bool ParseLevel(std::string_view text, LogLevel& out);
  // Silences the console (tests); the capture goes on.
  static void SetConsole(bool on);

  static const std::vector<LogLine>& Captured();
  static void ClearCaptured();
  // Whether a captured line of at least `level` contains `text`.
  static bool Contains(std::string_view text, LogLevel level = LogLevel::Info);
  static size_t Count(std::string_view text, LogLevel level = LogLevel::Info);
};

}  // namespace engine
