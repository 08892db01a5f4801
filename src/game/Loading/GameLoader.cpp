/*
 * Joins the start-up steps into one gate in front of the scene reveal. Each reporting handler sets
 * its flag and calls MakeDecision, which tests all the conditions again, so the last report to
 * come in triggers the reveal. OnSceneShowed is the exception: it closes the gate without
 * deciding. No flag is cleared here, so one loader serves one start-up.
 */
#include "Loading/GameLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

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

// Does not set isSceneShowed itself. It depends on OnSceneShowed being called as the reveal
// begins; until then a further report would pass the gate again.
void GameLoader::MakeDecision() {
  if (isSceneShowed) return;
  if (!isSceneReady) return;
  if (!localDataReady) return;
  // ad_disabled replaces only the ad start-up report. The app-open step must still report, even
  // with ads disabled.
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

void GameLoader::Describe(engine::TypeBuilder<GameLoader>& type) {
  // The gate's flags are set by the start-up steps as they report in.
  type.RuntimeState("isSceneReady", &GameLoader::isSceneReady)
      .RuntimeState("isSceneShowed", &GameLoader::isSceneShowed)
      .RuntimeState("localDataReady", &GameLoader::localDataReady)
      .RuntimeState("doneTryInitAd", &GameLoader::doneTryInitAd)
      .RuntimeState("doneTryAppOpen", &GameLoader::doneTryAppOpen)
      .Field("sceneLoading", &GameLoader::sceneLoading)
      .Field("ad_disabled", &GameLoader::ad_disabled)
      .Operation("OnSceneReady", &GameLoader::OnSceneReady)
      .Operation("OnSceneShowed", &GameLoader::OnSceneShowed)
      .Operation("OnLocalDataLoaded", &GameLoader::OnLocalDataLoaded)
      .Operation("OnDoneTryInitAd", &GameLoader::OnDoneTryInitAd)
      .Operation("OnDoneTryAppOpen", &GameLoader::OnDoneTryAppOpen)
      .Operation("MakeDecision", &GameLoader::MakeDecision);
}

}  // namespace game
