#pragma once
// The stick an enemy's skills read their aim from; it adds nothing.

#include "HUD/JoystickBase.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EnemyJoystick : public JoystickBase {
 public:
  static void Describe(engine::TypeBuilder<EnemyJoystick>& /*type*/) {}
};

}  // namespace game
