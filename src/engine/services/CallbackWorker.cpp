/*
 * Runs callbacks on a thread of its own while the caller blocks, passing them through a single job
 * slot.
 */
#include "engine/services/CallbackWorker.h"

namespace engine {

CallbackWorker::CallbackWorker() : thread_([this] { Loop(); }) {}

CallbackWorker::~CallbackWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackWorker::RunAndWait(std::function<void()> action) {
  if (!action) return;
  // Waiting on the worker itself would block the thread that has to run the job, so a nested call
  // runs directly.
  if (std::this_thread::get_id() == thread_.get_id()) {
    action();
    return;
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !hasJob_; });  // another caller may be mid-delivery
  job_ = std::move(action);
  hasJob_ = true;
  wake_.notify_all();
  done_.wait(lock, [this] { return !hasJob_; });
}

void CallbackWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || hasJob_; });
    if (hasJob_) {
      std::function<void()> job = std::move(job_);
      // The job runs without the mutex, while hasJob_ stays true and keeps other callers out of
      // the slot.
      lock.unlock();
      job();
      lock.lock();
      job_ = nullptr;
      hasJob_ = false;
      done_.notify_all();
      continue;
    }
    // Checked after the job, so one already handed over still runs before the thread ends.
    if (stop_) return;
  }
}

}  // namespace engine
