#include "Loading/GameLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void GameLoader::OnSceneReady() {
  isSceneReady = true;
  MakeDecision();
}

// The reveal has begun; no decision, so no second reveal can start.
void GameLoader::OnSceneShowed() { isSceneShowed = true; }

void GameLoader::OnLocalDataLoaded() {
  localDataReady = true;
  MakeDecision();
}

void GameLoader::OnDoneTryInitAd() {
  doneTryInitAd = true;
  MakeDecision();
}

void GameLoader::OnDoneTryAppOpen() {
  doneTryAppOpen = true;
  MakeDecision();
}

void GameLoader::MakeDecision() {
  if (isSceneShowed) return;
  if (!isSceneReady) return;
  if (!localDataReady) return;
  if (!(ad_disabled.Value() || doneTryInitAd)) return;
  if (!doneTryAppOpen) return;
  SceneLoadingAdditive* loader = sceneLoading.Get();
  if (!loader) {
    engine::Log::Error("GameLoader on '{}': every start-up step is done but sceneLoading is not set; nothing to reveal",
                       GetGameObject().GetName());
    return;
  }
  loader->ShowAllScenes();
}

}  // namespace game
