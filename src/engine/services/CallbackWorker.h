#pragma once
// A thread of its own on which a stand-in delivers callbacks, the way a network
// library calls back from its worker threads. The caller waits until the worker
// has finished each delivery: callbacks really run off the main thread, yet their
// order and the frame in which a re-posted action runs stay deterministic.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class CallbackWorker {
 public:
  CallbackWorker();
  ~CallbackWorker();
  CallbackWorker(const CallbackWorker&) = delete;
  CallbackWorker& operator=(const CallbackWorker&) = delete;

  // Runs `action` on the worker thread and returns once it has finished. Called
  // on the worker itself (a callback calling back in), it runs inline.
  void RunAndWait(std::function<void()> action);
  std::thread::id ThreadId() const { return thread_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::function<void()> job_;
  bool hasJob_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
