#pragma once
// Condition: holds the tree (running) while the entity is stunned and fails
// otherwise; it never succeeds.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class CheckStunt : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase self_entity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
