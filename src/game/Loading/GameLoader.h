#pragma once
// The start-up gate: collects the outcome of every start-up step and reveals
// the game scenes once all are in. The order in which the steps finish does
// not matter; the reveal happens once.

#include "Loading/SceneLoadingAdditive.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class GameLoader final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GameLoader>& type);
  bool isSceneReady = false;
  bool isSceneShowed = false;
  bool localDataReady = false;
  bool doneTryInitAd = false;
  bool doneTryAppOpen = false;
  engine::Ref<SceneLoadingAdditive> sceneLoading;
  // With ads disabled the ad start-up step is not waited for.
  BoolReference ad_disabled;

  void OnSceneReady();
  void OnSceneShowed();
  void OnLocalDataLoaded();
  void OnDoneTryInitAd();
  void OnDoneTryAppOpen();
  void MakeDecision();
};

}  // namespace game
