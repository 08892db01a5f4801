#pragma once
// Engine-wide logging: human-readable lines on stderr, plus an in-memory
// capture so tests can assert the warnings and errors a path raises.
//
// Callers see only the formatting API (fmt's core, checked at compile time);
// the logger behind it (spdlog) is private to Log.cpp, so its headers stay out
// of every file that logs.

#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

struct LogRecord {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  template <class... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, const std::string& text);
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  // Parses "trace", "debug", "info", "warning", "error", "off"; false when unknown.
  static bool ParseLevel(const std::string& name, LogLevel& out);

  // Captures records of `minLevel` and above while at least one capture is open.
  static void BeginCapture(LogLevel minLevel);
  static std::vector<LogRecord> EndCapture();
};

// RAII capture for tests: records warnings and errors (by default) raised while alive.
class LogCapture {
 public:
  explicit LogCapture(LogLevel minLevel = LogLevel::Warning);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records();
  // True when some captured record of `level` or above contains `fragment`.
  bool Contains(const std::string& fragment, LogLevel level = LogLevel::Warning);
  size_t Count(LogLevel level);
  void Clear();

 private:
  void Sync();
  std::vector<LogRecord> records_;
  size_t cursor_ = 0;
};

}  // namespace engine
