#pragma once
// Loads one scene in place of the open ones, held until ShowScene(). Not part
// of the game's own start-up.

#include "Vorlag/UI/Progress.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class SceneLoading final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SceneLoading>& type);
  std::string sceneToLoad;
  engine::AsyncOperationPtr asyncOperation;
  engine::Event<> onSceneReady;
  engine::Event<> onSceneShowed;
  engine::Ref<Progress> progress;

  void Start() override;
  void ShowScene();

 private:
  engine::Routine LoadSceneAsync(std::string name);
};

}  // namespace game
