/*
 * Routes each message to two independent places under one mutex: the capture buffer while a
 * capture is open, and a stderr logger built on first use. Captures nest by a depth count and
 * share a single buffer, which is emptied when the outermost one begins and again when it ends. A
 * LogCapture opens a capture for its lifetime and copies new records into its own list whenever it
 * is queried.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  int captureDepth = 0;
  LogLevel captureLevel = LogLevel::Warning;
  std::vector<LogRecord> captured;
  std::shared_ptr<spdlog::logger> logger;
};

// Built on first call, so logging works even from another file's static initializer.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

// Callers hold the state mutex, which keeps creation single: spdlog registers the name "engine"
// and throws if it is registered twice.
spdlog::logger& Logger(LogState& state) {
  if (!state.logger) {
    state.logger = spdlog::stderr_color_mt("engine");
    state.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    state.logger->set_level(ToSpd(state.level));
  }
  return *state.logger;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Capture has its own threshold, so with the level at Error a Warning can still be captured
  // without being printed.
  if (state.captureDepth > 0 && level >= state.captureLevel && level != LogLevel::Off) {
    state.captured.push_back({level, text});
  }
  if (level >= state.level) Logger(state).log(ToSpd(level), text);
}

void Log::SetLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.level = level;
  Logger(state).set_level(ToSpd(level));
}

LogLevel Log::GetLevel() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.level;
}

// Matches exact lower-case names; on failure `out` keeps its old value.
bool Log::ParseLevel(const std::string& name, LogLevel& out) {
  static const std::pair<const char*, LogLevel> names[] = {
      {"trace", LogLevel::Trace},  {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning},
      {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (const auto& [text, level] : names) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

void Log::BeginCapture(LogLevel minLevel) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.captureDepth == 0) state.captured.clear();
  // A nested capture can only widen the threshold: Warning then Error stays Warning, Warning then
  // Debug becomes Debug. This relies on LogLevel being declared from least to most severe.
  state.captureLevel = state.captureDepth == 0 ? minLevel : std::min(state.captureLevel, minLevel);
  ++state.captureDepth;
}

std::vector<LogRecord> Log::EndCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.captureDepth > 0) --state.captureDepth;
  // Copied before the clear below; an inner capture leaves the buffer intact for the outer one.
  std::vector<LogRecord> out = state.captured;
  if (state.captureDepth == 0) state.captured.clear();
  return out;
}

namespace {
// Returns a copy so the caller can walk it after the lock is released, while other threads go on
// logging.
std::vector<LogRecord> Snapshot() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.captured;
}
}  // namespace

LogCapture::LogCapture(LogLevel minLevel) { Log::BeginCapture(minLevel); }
LogCapture::~LogCapture() { Log::EndCapture(); }

void LogCapture::Sync() {
  std::vector<LogRecord> all = Snapshot();
  // The cursor counts shared records already taken: at 2 with 5 captured, indexes 2 to 4 are
  // appended and it moves to 5.
  for (size_t i = cursor_; i < all.size(); ++i) records_.push_back(all[i]);
  cursor_ = all.size();
}

const std::vector<LogRecord>& LogCapture::Records() {
  Sync();
  return records_;
}

bool LogCapture::Contains(const std::string& fragment, LogLevel level) {
  Sync();
  return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.level >= level && r.text.find(fragment) != std::string::npos;
  });
}

// Counts one exact level, unlike Contains, which also accepts more severe ones.
size_t LogCapture::Count(LogLevel level) {
  Sync();
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) { return r.level == level; }));
}

void LogCapture::Clear() {
  // Syncing first moves the cursor past everything captured so far, so dropped records don't
  // return on the next query.
  Sync();
  records_.clear();
}

}  // namespace engine
