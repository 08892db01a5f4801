#pragma once
// Tutorial state read by the interstitial timer and the save step.

#include "engine/core/Component.h"

namespace game {

class TutorialManager final : public engine::Component {
 public:
  bool isTutorialing = false;
  bool isFirstLevelUp = false;
  bool isFirstBuyWeapon = false;
};

}  // namespace game
