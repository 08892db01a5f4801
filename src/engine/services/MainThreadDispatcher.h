#pragma once
// "Run this on the main thread next frame". Any thread may post; the frame loop
// drains once at the start of each frame. Actions run in post order; an action
// posted while the queue drains waits for the next frame, so a callback that
// re-posts itself cannot stall a frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  void Post(std::function<void()> action);
  // Main thread only. Runs what was posted before the call; returns how many ran.
  size_t Drain();
  size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
