#pragma once
// The trigger box on the player-like enemy's left side.

#include "Human/Enemy/RaycastTriggerBox.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class RaycastLeft final : public RaycastTriggerBox {
 public:
  static void Describe(engine::TypeBuilder<RaycastLeft>& /*type*/) {}
};

}  // namespace game
