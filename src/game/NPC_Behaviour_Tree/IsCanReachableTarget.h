#pragma once
// Condition: can the entity walk to the target? An entity whose agent is off
// the navigation mesh (thrown by a knock-back, say) is let through.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/math/Vector3.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class IsCanReachableTarget : public engine::Conditional {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase self_entity;
  SharedEntityBase target;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
