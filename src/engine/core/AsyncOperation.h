#pragma once
// A scene load or unload in progress, shared between the scene manager and
// whoever asked for it. A load's progress rises to 0.9 while the scene is read
// and built (held, out of every scene), then waits there until
// SetAllowSceneActivation(true); activation sets progress to 1 and IsDone.
// A failed operation is done at once, with Failed() and the error text;
// nobody waits for it forever.

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace engine {

class AsyncOperation {
 public:
  // The progress of a load that is read and built and waits for activation.
  static constexpr float kHeldProgress = 0.9f;

  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& SceneName() const { return sceneName_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }
  bool AllowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  // Runs once when the operation ends, successfully or not; a listener added
  // after the end is not called (check IsDone first).
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  void SetProgress(float progress) { progress_ = progress; }
  void Finish() {
    progress_ = 1.0f;
    done_ = true;
    completed.Invoke(*this);
  }
  void Fail(std::string error) {
    failed_ = true;
    done_ = true;
    error_ = std::move(error);
    completed.Invoke(*this);
  }

  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  bool allowSceneActivation_ = true;
  std::string error_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
