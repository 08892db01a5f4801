#pragma once
// Condition: is the target closer than 2 (all three axes), as when it
// stands on the entity's head?

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class TargetOnHead : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  static constexpr float kOnHeadDistance = 2.0f;
  SharedEntityBase self_entity;
  SharedEntityBase target_entity;
  engine::Vector3 difference{0, 0, 0};
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
