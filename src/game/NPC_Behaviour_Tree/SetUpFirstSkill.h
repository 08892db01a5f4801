#pragma once
// Action: points returnNextSBOP at the first skill of a rotation, so the
// range and cooldown conditions have a skill before the rotation starts.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class SetUpFirstSkill : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  engine::SharedInt first_skill_id{0};
  SharedEnemySkillPool enemy_skill_bool;
  SharedSkillObjectPart returnNextSBOP;
  void OnStart() override;
};

}  // namespace game
