#pragma once
// Tutorial state read by the interstitial timer and the save step.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TutorialManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialManager>& type);
  bool isTutorialing = false;
  bool isFirstLevelUp = false;
  bool isFirstBuyWeapon = false;
};

}  // namespace game
