#pragma once
// The trigger box on the player-like enemy's right side.

#include "Human/Enemy/RaycastTriggerBox.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class RaycastRight final : public RaycastTriggerBox {
 public:
  static void Describe(engine::TypeBuilder<RaycastRight>& /*type*/) {}
};

}  // namespace game
