#pragma once
// The clock every service stand-in runs on. It never reads the wall clock: the
// engine loop advances it by the unscaled frame time, so a test decides exactly
// when a latency has elapsed. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace engine {

class ServiceClock {
 public:
  using TimerId = uint64_t;

  // Seconds of unscaled engine time since the clock was made.
  double Now() const { return now_; }

  // Moves the clock forward and runs every timer that falls due on the way, in
  // due order (ties in scheduling order). While a timer runs, Now() reads its due
  // time, so chained delays stay exact. Timers a callback schedules inside the
  // advanced span run in the same call. Negative or non-finite spans are ignored.
  void Advance(double unscaledSeconds);

  // Runs `action` once at clock time `time` (a time in the past means "at the
  // next Advance"). `owner` groups timers so an object can cancel its own.
  TimerId ScheduleAt(double time, std::function<void()> action, const void* owner = nullptr);
  TimerId ScheduleAfter(double delaySeconds, std::function<void()> action, const void* owner = nullptr);
  bool Cancel(TimerId id);
  void CancelAll(const void* owner);

  size_t PendingCount() const { return timers_.size(); }
  // Due time of the next timer; infinity when none is pending.
  double NextDueTime() const;

  // Frame times are sums of float deltas; a timer due within this margin of the
  // target counts as due, so sixty frames of 1/60 s reach a one-second latency.
  static constexpr double kDueTolerance = 1e-9;

 private:
  struct Timer {
    std::function<void()> action;
    const void* owner = nullptr;
  };
  using Key = std::pair<double, TimerId>;

  double now_ = 0.0;
  TimerId nextId_ = 1;
  bool advancing_ = false;
  std::map<Key, Timer> timers_;
  std::unordered_map<TimerId, double> dueById_;
};

}  // namespace engine
