#pragma once
// Action: uses one skill of the enemy's main weapon once its previous use
// has gone through.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class TaskRegistry;
}

namespace game {

class DoSkill : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  int skill_id = 0;
  SharedEnemySkillPool enemy_skill_bool;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;

 private:
  engine::Ref<SkillBaseObjectPart> skill_;
};

}  // namespace game
