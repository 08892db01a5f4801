/*
 * Collects callables from any thread and runs them as one batch on the thread that drains.
 */
#include "engine/services/MainThreadDispatcher.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

size_t MainThreadDispatcher::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue and lets the lock go before any action runs, so an action can
    // call Post without deadlocking.
    batch.swap(queue_);
  }
  for (auto& action : batch) action();
  return batch.size();
}

size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
