#pragma once
// Preloads the game scenes additively with their activation held, one after
// another, then reveals them on request: the first scene activates, the
// loading scene is unloaded, and the rest activate in list order.
//
// A scene that cannot be loaded, or a list whose first entry names no scene,
// stops the preload for good: the error is logged naming the scene,
// HasFailed() turns true and onLoadFailed runs once, so the app can leave
// instead of showing the loading screen forever. onAllScenesReady never runs
// after a failure.

#include "Vorlag/UI/Progress.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace game {

class SceneLoadingAdditive final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SceneLoadingAdditive>& type);
  std::string loading_scene_name = "Loading";
  std::vector<std::string> scenesToLoad;
  // One per entry of scenesToLoad, same index; empty where the name was empty.
  std::vector<engine::AsyncOperationPtr> asyncOperations;
  engine::Event<> onAllScenesReady;
  engine::Event<> onAllScenesShowed;
  engine::Event<> onLoadFailed;
  engine::Ref<Progress> progress;

  void Start() override;

  // Starts the reveal.
  void ShowAllScenes();

  bool HasFailed() const { return failed_; }
  const std::string& FailureText() const { return failure_; }

 private:
  engine::Routine LoadScenesAsync(std::vector<std::string> names);
  engine::Routine LoadScenes();
  void Fail(const std::string& text);

  bool failed_ = false;
  std::string failure_;
};

}  // namespace game
