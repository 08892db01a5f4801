#include "Loading/LoadingTypes.h"

#include "Loading/AdInitLoading.h"
#include "Loading/AppOpenLoading.h"
#include "Loading/GameLoader.h"
#include "Loading/LoadingSplash.h"
#include "Loading/SceneLoading.h"
#include "Loading/SceneLoadingAdditive.h"

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& registry) {
  registry.RegisterComponent<GameLoader>("GameLoader")
      .Field("isSceneReady", &GameLoader::isSceneReady)
      .Field("isSceneShowed", &GameLoader::isSceneShowed)
      .Field("localDataReady", &GameLoader::localDataReady)
      .Field("doneTryInitAd", &GameLoader::doneTryInitAd)
      .Field("doneTryAppOpen", &GameLoader::doneTryAppOpen)
      .Field("sceneLoading", &GameLoader::sceneLoading)
      .Field("ad_disabled", &GameLoader::ad_disabled)
      .Operation("OnSceneReady", &GameLoader::OnSceneReady)
      .Operation("OnSceneShowed", &GameLoader::OnSceneShowed)
      .Operation("OnLocalDataLoaded", &GameLoader::OnLocalDataLoaded)
      .Operation("OnDoneTryInitAd", &GameLoader::OnDoneTryInitAd)
      .Operation("OnDoneTryAppOpen", &GameLoader::OnDoneTryAppOpen)
      .Operation("MakeDecision", &GameLoader::MakeDecision);

  registry.RegisterComponent<SceneLoadingAdditive>("SceneLoadingAdditive")
      .Field("loading_scene_name", &SceneLoadingAdditive::loading_scene_name)
      .Field("scenesToLoad", &SceneLoadingAdditive::scenesToLoad)
      .Field("onAllScenesReady", &SceneLoadingAdditive::onAllScenesReady)
      .Field("onAllScenesShowed", &SceneLoadingAdditive::onAllScenesShowed)
      .Field("onLoadFailed", &SceneLoadingAdditive::onLoadFailed)
      .Field("progress", &SceneLoadingAdditive::progress)
      .Operation("ShowAllScenes", &SceneLoadingAdditive::ShowAllScenes);

  registry.RegisterComponent<AdInitLoading>("AdInitLoading")
      .Field("waiting", &AdInitLoading::waiting)
      .Field("eventDoneTry", &AdInitLoading::eventDoneTry)
      .Operation("DoneTry", &AdInitLoading::DoneTry);

  registry.RegisterComponent<AppOpenLoading>("AppOpenLoading")
      .Field("refAdDisabled", &AppOpenLoading::refAdDisabled)
      .Field("refAdRemoved", &AppOpenLoading::refAdRemoved)
      .Field("refSessionCount", &AppOpenLoading::refSessionCount)
      .Field("waitTotalDuration", &AppOpenLoading::waitTotalDuration)
      .Field("waitedDuration", &AppOpenLoading::waitedDuration)
      .Field("waiting", &AppOpenLoading::waiting)
      .Field("eventDoneTry", &AppOpenLoading::eventDoneTry)
      .Field("progress", &AppOpenLoading::progress)
      .Field("placement", &AppOpenLoading::placement)
      .Operation("OnLocalDataLoaded", &AppOpenLoading::OnLocalDataLoaded)
      .Operation("OnAppOpenLoaded", &AppOpenLoading::OnAppOpenLoaded)
      .Operation("OnAppOpenAdShowed", &AppOpenLoading::OnAppOpenAdShowed)
      .Operation("DoneTry", &AppOpenLoading::DoneTry);

  registry.RegisterComponent<LoadingSplash>("LoadingSplash")
      .Field("AutoUnparentOnCreate", &LoadingSplash::AutoUnparentOnCreate)
      .Operation("Show", &LoadingSplash::Show)
      .Operation("Hide", &LoadingSplash::Hide);

  registry.RegisterComponent<SceneLoading>("SceneLoading")
      .Field("sceneToLoad", &SceneLoading::sceneToLoad)
      .Field("onSceneReady", &SceneLoading::onSceneReady)
      .Field("onSceneShowed", &SceneLoading::onSceneShowed)
      .Field("progress", &SceneLoading::progress)
      .Operation("ShowScene", &SceneLoading::ShowScene);
}

}  // namespace game
