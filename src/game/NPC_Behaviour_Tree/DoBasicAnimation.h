#pragma once
// Action: sets the "Speed" switch for standing or running; a skill's
// animation is the skill's own business, so DoSkill changes nothing.

#include "NPC_Behaviour_Tree/ActionType.h"
#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class DoBasicAnimation : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  ActionType action_to_do = ActionType::Idle;
  SharedEntityBase entity;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
