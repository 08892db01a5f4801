/*
 * Looks the skill up once at the start of a run, then polls it until it is free and starts it.
 */
#include "NPC_Behaviour_Tree/DoSkill.h"

#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

void DoSkill::OnStart() {
  skill_ = engine::Ref<SkillBaseObjectPart>(
      TreeTaskHelpers::SkillObject(TreeTaskHelpers::PoolOrOwner(enemy_skill_bool, *this), skill_id));
}

engine::TaskStatus DoSkill::OnUpdate() {
  SkillBaseObjectPart* skill = skill_.Get();
  if (!skill) return engine::TaskStatus::Failure;  // no such skill on the main weapon
  // Starting is held back while an earlier use is still under way. Success means that the new use
  // has been started, not that it has ended.
  if (!skill->isEndCoroutineUseSkill) return engine::TaskStatus::Running;
  TreeTaskHelpers::StartSkill(*skill, false);
  return engine::TaskStatus::Success;
}

void DoSkill::Register(engine::TaskRegistry& registry) {
  registry.Register<DoSkill>("DoSkill")
      .Field("skill_id", &DoSkill::skill_id)
      .Field("enemy_skill_bool", &DoSkill::enemy_skill_bool);
}

}  // namespace game
