#pragma once
// Tutorial state read by the interstitial timer and the save step.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TutorialManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialManager>& type);
  bool isTutorialing = false;
  bool isFirstLevelUp = false;
  bool isFirstBuyWeapon = false;

  // The first level-up tutorial; its steps join it with the tutorials' own code.
  virtual void LevelUp_stateOne_start() {}
};

}  // namespace game
