#pragma once
// Shows an app-open advert when the player comes back to the app, behind the
// loading splash, which the advert's result hides again whatever it is.

#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>

namespace game {

class AppOpenPauseGame : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AppOpenPauseGame>& type);
  std::string placement = "game-pause";

  void OnApplicationPause(bool paused) override;

 private:
  BoolReference adDisabled;
  BoolReference adRemoved;
};

}  // namespace game
