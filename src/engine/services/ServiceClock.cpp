/*
 * Runs scheduled actions by stepping a simulated time from one due timer to the next. timers_ is
 * ordered by due time and then id, while dueById_ leads from an id back to its due time so that
 * Cancel can rebuild the key; both maps must change together. Actions may schedule or cancel
 * timers, since Advance looks up the first entry afresh on each pass.
 */
#include "engine/services/ServiceClock.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

void ServiceClock::Advance(double unscaledSeconds) {
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0) {
    Log::Warning("ServiceClock: ignored an advance of {} s (must be finite and not negative)", unscaledSeconds);
    return;
  }
  if (advancing_) {
    Log::Warning("ServiceClock: Advance called from inside a timer; ignored");
    return;
  }
  advancing_ = true;
  const double target = now_ + unscaledSeconds;
  while (!timers_.empty()) {
    auto first = timers_.begin();
    if (first->first.first > target + kDueTolerance) break;
    const double due = first->first.first;
    // The action is moved out and its entries erased before it runs, so cancelling its own id from
    // inside simply returns false.
    std::function<void()> action = std::move(first->second.action);
    dueById_.erase(first->first.second);
    timers_.erase(first);
    if (due > now_) now_ = due;
    if (action) action();
  }
  now_ = target;
  advancing_ = false;
}

ServiceClock::TimerId ServiceClock::ScheduleAt(double time, std::function<void()> action, const void* owner) {
  if (!std::isfinite(time) || time < now_) time = now_;
  const TimerId id = nextId_++;
  timers_.emplace(Key{time, id}, Timer{std::move(action), owner});
  dueById_.emplace(id, time);
  return id;
}

ServiceClock::TimerId ServiceClock::ScheduleAfter(double delaySeconds, std::function<void()> action,
                                                  const void* owner) {
  if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) delaySeconds = 0.0;
  return ScheduleAt(now_ + delaySeconds, std::move(action), owner);
}

bool ServiceClock::Cancel(TimerId id) {
  auto found = dueById_.find(id);
  if (found == dueById_.end()) return false;
  timers_.erase(Key{found->second, id});
  dueById_.erase(found);
  return true;
}

void ServiceClock::CancelAll(const void* owner) {
  // Ids are gathered first because Cancel erases from the map being walked. A null owner matches
  // the timers scheduled without one.
  std::vector<TimerId> doomed;
  for (const auto& [key, timer] : timers_) {
    if (timer.owner == owner) doomed.push_back(key.second);
  }
  for (TimerId id : doomed) Cancel(id);
}

double ServiceClock::NextDueTime() const {
  if (timers_.empty()) return std::numeric_limits<double>::infinity();
  return timers_.begin()->first.first;
}

}  // namespace engine
