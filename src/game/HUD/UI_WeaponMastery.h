#pragma once
// The HUD mastery display of the held player weapon. Grows with the HUD's
// own code.

#include "engine/core/Component.h"

namespace game {

class UI_WeaponMastery : public engine::Component {
 public:
  virtual void DrawWeaponMastery(int /*level*/, int /*exp*/, int /*nextLevelExp*/) {}
};

}  // namespace game
