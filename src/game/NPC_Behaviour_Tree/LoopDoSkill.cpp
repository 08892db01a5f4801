/*
 * Steps through a range of skill ids, starting one skill per successful run. TakeSkill loads an
 * id's definition and object and publishes the object through returnNextSBOP; OnUpdate waits until
 * that skill is free, starts it and takes the following id. lastStarted_ trails one step behind,
 * so that the previous use can be waited for.
 */
#include "NPC_Behaviour_Tree/LoopDoSkill.h"

#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

void LoopDoSkill::TakeSkill(int id) {
  const EnemySkillPool* pool = TreeTaskHelpers::PoolOrOwner(enemy_skill_bool, *this);
  currentId_ = id;
  currentDefinition_ = engine::Ref<SkillBase>(TreeTaskHelpers::SkillDefinition(pool, id));
  currentSkill_ = engine::Ref<SkillBaseObjectPart>(TreeTaskHelpers::SkillObject(pool, id));
  returnNextSBOP = currentSkill_;
}

void LoopDoSkill::OnStart() {
  // Later runs keep their place; without this guard each run would begin again at the first id.
  if (started_) return;
  started_ = true;
  TakeSkill(first_skill_id.Value());
  lastStarted_ = currentSkill_;
}

engine::TaskStatus LoopDoSkill::OnUpdate() {
  SkillBaseObjectPart* current = currentSkill_.Get();
  SkillBaseObjectPart* next = returnNextSBOP.Value().Get();
  if (!current || !next) return engine::TaskStatus::Failure;  // the rotation names no skill of the weapon
  const SkillBaseObjectPart* last = lastStarted_.Get();
  // While either skill is in use or the next one cools down, the task keeps running and changes
  // nothing.
  if ((last && !last->isEndCoroutineUseSkill) || !next->isEndCoroutineUseSkill || next->cooldown_timer > 0.0f) {
    return engine::TaskStatus::Running;
  }
  const SkillBase* definition = currentDefinition_.Get();
  // Read before TakeSkill replaces the definition, since the wait belongs to the skill started
  // now. A 1.2 s animation gives 1.35 s; no definition gives 0.15 s.
  wait_do_animation_time = (definition ? definition->animation_fullEnd_time : 0.0f) + kAnimationWaitMargin;
  EnemySkillPool* pool = TreeTaskHelpers::PoolOrOwner(enemy_skill_bool, *this);
  EntityBase* enemy =
      pool && pool->enemy ? static_cast<EntityBase*>(pool->enemy.Get()) : TreeTaskHelpers::OwnerEntity(*this);
  TreeTaskHelpers::SetSpeed(enemy, TreeTaskHelpers::kSpeedStand);
  TreeTaskHelpers::StartSkill(*current, false);
  lastStarted_ = currentSkill_;
  // For ids 2 to 4 the order is 2, 3, 4, 2. If the last id is not above the first, the first
  // repeats.
  TakeSkill(currentId_ < last_skill_id.Value() ? currentId_ + 1 : first_skill_id.Value());
  // Must follow TakeSkill, which has just made currentSkill_ the upcoming skill and not the one
  // started above.
  if (SkillBaseObjectPart* upcoming = currentSkill_.Get()) upcoming->SetSkillMoreCooldown(kMoreCooldown);
  return engine::TaskStatus::Success;
}

void LoopDoSkill::Register(engine::TaskRegistry& registry) {
  registry.Register<LoopDoSkill>("LoopDoSkill")
      .Field("first_skill_id", &LoopDoSkill::first_skill_id)
      .Field("last_skill_id", &LoopDoSkill::last_skill_id)
      .Field("enemy_skill_bool", &LoopDoSkill::enemy_skill_bool)
      .Field("wait_do_animation_time", &LoopDoSkill::wait_do_animation_time)
      .Field("returnNextSBOP", &LoopDoSkill::returnNextSBOP);
}

}  // namespace game
