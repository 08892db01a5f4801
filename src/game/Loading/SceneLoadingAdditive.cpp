/*
 * Runs the preload and the reveal as two coroutines that share asyncOperations and failed_.
 * LoadScenesAsync, launched by Start, fills one slot per listed scene and raises onAllScenesReady
 * at the end. LoadScenes, launched by ShowAllScenes, releases those slots, so it has to follow a
 * finished preload. Both report errors through Fail.
 */
#include "Loading/SceneLoadingAdditive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
void SceneLoadingAdditive::Start() { StartCoroutine(LoadScenesAsync(scenesToLoad)); }

void SceneLoadingAdditive::ShowAllScenes() { StartCoroutine(LoadScenes()); }

void SceneLoadingAdditive::Fail(const std::string& text) {
  engine::Log::Error("SceneLoadingAdditive on '{}': {}", GetGameObject().GetName(), text);
  // Each failure is logged, but failure_ keeps the first cause. A reveal requested after a failed
  // preload therefore does not replace the scene's own error text.
  if (failed_) return;
  failed_ = true;
  failure_ = text;
  onLoadFailed.Invoke();
}

engine::Routine SceneLoadingAdditive::LoadScenesAsync(std::vector<std::string> names) {
  if (names.empty()) {
    Fail("scenesToLoad names no scene; the game cannot start");
    co_return;
  }
  // The reveal activates the first entry unconditionally.
  if (names.front().empty()) {
    Fail("the first entry of scenesToLoad is empty; it must name the scene revealed first");
    co_return;
  }
  Progress::Write(progress, 0.0f);
  // Sized before loading so that each slot keeps the index of its name; an empty name leaves its
  // slot null.
  asyncOperations.assign(names.size(), nullptr);
  const float count = static_cast<float>(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) continue;
    engine::AsyncOperationPtr op =
        engine::SceneManager::Current().LoadSceneAsync(names[i], engine::LoadSceneMode::Additive);
    asyncOperations[i] = op;
    // Held before the first wait, so the scene gets no frame in which to activate early.
    op->SetAllowSceneActivation(false);
    // IsDone ends the wait for a load that stops below the held mark; without it a failure there
    // would loop forever.
    while (op->Progress() < engine::AsyncOperation::kHeldProgress && !op->IsDone()) {
      co_await engine::NextFrame{};
      // Each entry owns an equal share of the bar: with 4 names, the second one (i = 1) at 0.5
      // writes (1 + 0.5) / 4 = 0.375.
      Progress::Write(progress, (static_cast<float>(i) + op->Progress()) / count);
    }
    if (op->Failed()) {
      Fail("scene '" + names[i] + "' (scenesToLoad[" + std::to_string(i) + "]) failed to load: " + op->Error());
      co_return;
    }
  }
  onAllScenesReady.Invoke();
}

engine::Routine SceneLoadingAdditive::LoadScenes() {
  // Raised before the checks, so it marks the start of the attempt and also runs when there is
  // nothing to reveal.
  onAllScenesShowed.Invoke();
  if (failed_ || asyncOperations.empty() || !asyncOperations.front()) {
    Fail("nothing to reveal: the scenes were not preloaded");
    co_return;
  }
  engine::AsyncOperationPtr first = asyncOperations.front();
  // The first scene must finish activating before the loading scene is unloaded, so that one of
  // them is there throughout.
  first->SetAllowSceneActivation(true);
  while (!first->IsDone()) co_await engine::NextFrame{};
  if (first->Failed()) {
    Fail("scene '" + first->SceneName() + "' failed to activate: " + first->Error());
    co_return;
  }
  // Unloading destroys this component at the next scene step; the rest of
  // this segment still runs, and the held scenes activate behind the unload.
  engine::SceneManager::Current().UnloadSceneAsync(loading_scene_name);
  // Starts at 1 because the first scene is already active. Do not add a co_await before this loop:
  // the component could be destroyed during the wait, leaving the other scenes held.
  for (size_t i = 1; i < asyncOperations.size(); ++i) {
    if (asyncOperations[i]) asyncOperations[i]->SetAllowSceneActivation(true);
  }
}

void SceneLoadingAdditive::Describe(engine::TypeBuilder<SceneLoadingAdditive>& type) {
  type.Field("loading_scene_name", &SceneLoadingAdditive::loading_scene_name)
      .Field("scenesToLoad", &SceneLoadingAdditive::scenesToLoad)
      .Field("onAllScenesReady", &SceneLoadingAdditive::onAllScenesReady)
      .Field("onAllScenesShowed", &SceneLoadingAdditive::onAllScenesShowed)
      .Field("onLoadFailed", &SceneLoadingAdditive::onLoadFailed)
      .Field("progress", &SceneLoadingAdditive::progress)
      .Operation("ShowAllScenes", &SceneLoadingAdditive::ShowAllScenes);
}

}  // namespace game
