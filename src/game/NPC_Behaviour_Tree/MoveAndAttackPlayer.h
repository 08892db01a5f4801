#pragma once
// Action: one tick of the player-like enemy's attack; done once it has
// started a skill, running while it approaches or its skill plays.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class MoveAndAttackPlayer : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedPlayerEnemyEntityBase m_selfEntity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
