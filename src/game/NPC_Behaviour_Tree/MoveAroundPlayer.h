#pragma once
// Action: one tick of the player-like enemy circling the player.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class MoveAroundPlayer : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedPlayerEnemyEntityBase m_selfEntity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
