/*
 * Loads one scene in the background and holds its activation until ShowScene. Start launches a
 * coroutine that checks the load once a frame, writes its progress and raises onSceneReady at the
 * held mark. The coroutine stores the load in asyncOperation, which is how ShowScene can release
 * it later.
 */
#include "Loading/SceneLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
void SceneLoading::Start() { StartCoroutine(LoadSceneAsync(sceneToLoad)); }

void SceneLoading::ShowScene() {
  onSceneShowed.Invoke();
  // Null when sceneToLoad is empty, as no load was started; onSceneShowed is raised even then.
  if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

engine::Routine SceneLoading::LoadSceneAsync(std::string name) {
  if (name.empty()) co_return;
  Progress::Write(progress, 0.0f);
  asyncOperation = engine::SceneManager::Current().LoadSceneAsync(name, engine::LoadSceneMode::Single);
  asyncOperation->SetAllowSceneActivation(false);
  engine::AsyncOperationPtr op = asyncOperation;
  while (true) {
    Progress::Write(progress, op->Progress());
    // A held load counts as ready at this mark. The IsDone test below covers a load that ends
    // short of it, such as a failed one.
    if (op->Progress() >= engine::AsyncOperation::kHeldProgress) {
      onSceneReady.Invoke();
      co_return;
    }
    if (op->IsDone()) {
      if (op->Failed()) {
        engine::Log::Error("SceneLoading on '{}': scene '{}' failed to load: {}", GetGameObject().GetName(), name,
                           op->Error());
      }
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void SceneLoading::Describe(engine::TypeBuilder<SceneLoading>& type) {
  type.Field("sceneToLoad", &SceneLoading::sceneToLoad)
      .Field("onSceneReady", &SceneLoading::onSceneReady)
      .Field("onSceneShowed", &SceneLoading::onSceneShowed)
      .Field("progress", &SceneLoading::progress)
      .Operation("ShowScene", &SceneLoading::ShowScene);
}

}  // namespace game
