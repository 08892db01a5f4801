/*
 * Carries a skill hit from contact to its results. DamageTarget plays the particle, asks the
 * target to change its HP, and goes on to experience and the combat event only if ChangeCurrentHP
 * returns true. Its two branches differ only in the force they pass on: PartTwo and PartFour do
 * the same work, as do PartThree and PartFive. The module keeps no state between hits apart from
 * the one-time warning flag.
 */
#include "Skills/SO_SkillType/DamageSkill_SO.h"

#include "EntityBase.h"
#include "Particle/HitParticlePool.h"
#include "Weapons/WeaponObjectPart.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/Log.h"

namespace game {

// With a modifier of 1.5 and weapon damage 25 the product is 37.5, the cast cuts it to 37 and the
// result is -37. A product below 1 gives 0, so a weak hit can pass no damage at all.
int DamageSkill_SO::SkillDamage(float damage_modifier, int weaponCurrentDamage) {
  const float product = damage_modifier * static_cast<float>(weaponCurrentDamage);
  return -static_cast<int>(product);
}

void DamageSkill_SO::DamageTarget(SkillBaseObjectPart* damageSkill, DamageSide damageSide,
                                  const engine::Vector3& hit_pos, bool isEnterCollision, EntityBase* source,
                                  EntityBase* target, int damage, const engine::Vector3& arrow_skill_direction,
                                  bool isDamageKnockback, float default_force) const {
  if (!isEnterCollision) return;
  // The particle comes before the target check, so a contact without an entity still shows where
  // it landed.
  PartOne(hit_pos);
  if (!target) return;
  // A force of zero or less selects kDefaultForce, so a caller cannot ask for no force through
  // this argument.
  if (default_force > 0.0f) {
    if (!target->ChangeCurrentHP(source, damage, isDamageKnockback, damageSide, arrow_skill_direction, default_force))
      return;
    PartTwo(source, target);
    PartThree(source, target, damageSkill, damage);
  } else {
    if (!target->ChangeCurrentHP(source, damage, isDamageKnockback, damageSide, arrow_skill_direction, kDefaultForce))
      return;
    PartFour(source, target);
    PartFive(source, target, damageSkill, damage);
  }
}

void DamageSkill_SO::PartOne(const engine::Vector3& hit_pos) const {
  DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get();
  HitParticlePool* pool = manager ? manager->hit_particle_pool.Get() : nullptr;
  if (!pool) {
    // A scene without the game manager or its pool still fights; only the
    // particle is lost, and said once so a fight does not flood the log.
    static bool told = false;
    if (!told) {
      told = true;
      engine::Log::Warning("damage module '{}': no game manager hit_particle_pool; hits play no particle", GetName());
    }
    return;
  }
  pool->PlayParticleInPool(hit_pos);
}

void DamageSkill_SO::PartTwo(EntityBase* source, EntityBase* target) const { GiveKillExperience(source, target); }
void DamageSkill_SO::PartFour(EntityBase* source, EntityBase* target) const { GiveKillExperience(source, target); }

void DamageSkill_SO::PartThree(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill,
                               int damage) const {
  RaiseKillEvent(source, target, damageSkill, damage);
}
void DamageSkill_SO::PartFive(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill,
                              int damage) const {
  RaiseKillEvent(source, target, damageSkill, damage);
}

void DamageSkill_SO::GiveKillExperience(EntityBase* source, EntityBase* target) const {
  // Only a player's kill earns experience, and source may be null here because DamageTarget checks
  // the target alone.
  if (!source || !target || !source->IsPlayer) return;
  WeaponObjectPart* weapon = source->Entity_weaponHolding.Get();
  if (!weapon) return;
  // The amount is worked out from the target's own minimum and maximum, and goes to the weapon
  // held at this moment, which need not be the one that started the skill.
  weapon->AddExpMasteryWeapon(GlobalVariables::CalculateEXPReceive(target->entityExpMin, target->entityExpMax));
}

void DamageSkill_SO::RaiseKillEvent(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill,
                                    int damage) const {
  if (target) target->RaiseEventCombat(damageSkill, source, damage);
}

}  // namespace game
