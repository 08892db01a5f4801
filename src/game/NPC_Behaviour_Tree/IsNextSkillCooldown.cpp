/*
 * Reads the skill's state from returnNextSBOP on each tick and changes nothing.
 */
#include "NPC_Behaviour_Tree/IsNextSkillCooldown.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus IsNextSkillCooldown::OnUpdate() {
  const SkillBaseObjectPart* skill = returnNextSBOP.Value().Get();
  // Success means ready, not cooling down. Both conditions must hold: a timer at 0 is not enough
  // while the last use is still under way. A missing skill is not ready.
  const bool ready = skill && skill->isEndCoroutineUseSkill && !(skill->cooldown_timer > 0.0f);
  return ready ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

void IsNextSkillCooldown::Register(engine::TaskRegistry& registry) {
  registry.Register<IsNextSkillCooldown>("IsNextSkillCooldown")
      .Field("returnNextSBOP", &IsNextSkillCooldown::returnNextSBOP);
}

}  // namespace game
