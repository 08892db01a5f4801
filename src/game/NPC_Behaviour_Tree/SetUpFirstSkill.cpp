/*
 * Looks up a skill object by id in a skill pool and stores it in a shared variable for other tasks
 * to read.
 */
#include "NPC_Behaviour_Tree/SetUpFirstSkill.h"

#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

// The lookup runs at every start of the task. OnUpdate is not overridden, so the status comes from
// the base Action.
void SetUpFirstSkill::OnStart() {
  returnNextSBOP = engine::Ref<SkillBaseObjectPart>(
      TreeTaskHelpers::SkillObject(TreeTaskHelpers::PoolOrOwner(enemy_skill_bool, *this), first_skill_id.Value()));
}

void SetUpFirstSkill::Register(engine::TaskRegistry& registry) {
  registry.Register<SetUpFirstSkill>("SetUpFirstSkill")
      .Field("first_skill_id", &SetUpFirstSkill::first_skill_id)
      .Field("enemy_skill_bool", &SetUpFirstSkill::enemy_skill_bool)
      .Field("returnNextSBOP", &SetUpFirstSkill::returnNextSBOP);
}

}  // namespace game
