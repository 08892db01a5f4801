/*
 * Finds what an enemy task works on by falling back in steps: the task's own field first, then
 * what belongs to the tree's own object. The weapon and skill lookups build on the pool found that
 * way. AgentOf and those lookups take null and hand back null, so calls can be chained and only
 * the last result needs a test. No state is kept between calls.
 */
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"

#include "EntityBase.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "NPC_Behaviour_Tree/MovementUtility.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/ai/Task.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

EntityBase* TreeTaskHelpers::OwnerEntity(const engine::Task& task) {
  return MovementUtility::EntityOf(task.GetGameObject());
}

EntityBase* TreeTaskHelpers::SelfOrOwner(const SharedEntityBase& field, const engine::Task& task) {
  if (EntityBase* entity = field.Value().Get()) return entity;
  return OwnerEntity(task);
}

// Tries the field, then the enemy's enemySkillPool, then a component on the tree's object. The
// cast gives null for a missing owner and for one that is not an EnemyBase, so both reach the last
// step, which may also find nothing.
EnemySkillPool* TreeTaskHelpers::PoolOrOwner(const SharedEnemySkillPool& field, const engine::Task& task) {
  if (EnemySkillPool* pool = field.Value().Get()) return pool;
  if (auto* enemy = dynamic_cast<EnemyBase*>(OwnerEntity(task))) {
    if (EnemySkillPool* pool = enemy->enemySkillPool.Get()) return pool;
  }
  return task.GetGameObject().GetComponent<EnemySkillPool>();
}

engine::NavMeshAgent* TreeTaskHelpers::AgentOf(EntityBase* entity) {
  if (!entity) return nullptr;
  if (engine::NavMeshAgent* agent = entity->Entity_navmeshAgent.Get()) return agent;
  return entity->GetGameObject().GetComponent<engine::NavMeshAgent>();
}

WeaponObjectPart* TreeTaskHelpers::MainWeapon(const EnemySkillPool* pool) {
  return pool ? pool->enemy_weapon.Get() : nullptr;
}

// A missing weapon, an id out of range and an empty slot all give null. With three entries, ids 0
// to 2 are looked up, while -1 and 3 are refused.
SkillBase* TreeTaskHelpers::SkillDefinition(const EnemySkillPool* pool, int id) {
  WeaponObjectPart* weapon = MainWeapon(pool);
  if (!weapon || id < 0 || static_cast<size_t>(id) >= weapon->Weapon_Skill_SO_List.size()) return nullptr;
  return weapon->Weapon_Skill_SO_List[static_cast<size_t>(id)].Get();
}

// Bounds the id by its own list, so an id that has a definition may still have no object here.
SkillBaseObjectPart* TreeTaskHelpers::SkillObject(const EnemySkillPool* pool, int id) {
  WeaponObjectPart* weapon = MainWeapon(pool);
  if (!weapon || id < 0 || static_cast<size_t>(id) >= weapon->Weapon_Skill_SKOP_List.size()) return nullptr;
  return weapon->Weapon_Skill_SKOP_List[static_cast<size_t>(id)].Get();
}

void TreeTaskHelpers::SetSpeed(EntityBase* entity, float speed) {
  SetSpeed(entity ? entity->animator.Get() : nullptr, speed);
}

void TreeTaskHelpers::SetSpeed(engine::Animator* animator, float speed) {
  if (animator && animator->HasParameter(GlobalAnimIDs::GetParamIDSpeed)) {
    animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, speed);
  }
}

size_t TreeTaskHelpers::OverlapBufferSize(int requested, const engine::Task& task, const char* taskName) {
  // Must come before the casts below: a negative int would turn into a huge size_t. So -1 gives 0,
  // 200 stays 200 and 5000 is cut to 4096.
  if (requested <= 0) return 0;
  if (requested > kMaxOverlapBuffer) {
    engine::Log::Warning("{}: {}, field 'm_MaxCollisionCount': {} is above {}; {} colliders are taken",
                         task.GetGameObject().GetName(), taskName, requested, kMaxOverlapBuffer, kMaxOverlapBuffer);
    return static_cast<size_t>(kMaxOverlapBuffer);
  }
  return static_cast<size_t>(requested);
}

bool TreeTaskHelpers::StartSkill(SkillBaseObjectPart& skill, bool crossfade) {
  SkillBase* definition = skill.shared_skill_base.Get();
  if (!definition) return false;
  // The user hosts the use, so it ends with the user whatever becomes of the
  // weapon object in between.
  EntityBase* user = skill.entityBase.Get();
  engine::Component& host = user ? static_cast<engine::Component&>(*user) : skill;
  // The result tells only that the use was started, not that it has run to its end.
  host.StartCoroutine(definition->UseSkill(engine::Ref<SkillBaseObjectPart>(&skill), true, crossfade, nullptr));
  return true;
}

}  // namespace game
