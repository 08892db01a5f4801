#pragma once
// The trigger box in front of the player-like enemy.

#include "Human/Enemy/RaycastTriggerBox.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class RaycastFront final : public RaycastTriggerBox {
 public:
  static void Describe(engine::TypeBuilder<RaycastFront>& /*type*/) {}
};

}  // namespace game
