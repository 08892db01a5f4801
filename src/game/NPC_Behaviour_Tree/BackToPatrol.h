#pragma once
// Action: the enemy stops targeting the player and goes back to patrol.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class BackToPatrol : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_SelfEntity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
