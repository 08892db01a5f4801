#pragma once
// Condition: is the target alive? While it is, the entity counts as
// targeting the player, which arms the leash back to its patrol.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class TargetEntityAlive : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase self_entity;
  SharedEntityBase entity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
