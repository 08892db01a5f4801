#pragma once
// The one path by which a skill changes an entity's HP: the hit particle, the
// HP change with its knock-back, mastery experience for the player's kill and
// the combat event of every kill. Skills pass their damage negative.

#include "Human/EntityEnums.h"
#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/math/Vector3.h"

namespace game {

class EntityBase;
class SkillBaseObjectPart;

class DamageSkill_SO : public SkillTypeBase_SO {
 public:
  static constexpr float kDefaultForce = 10.0f;

  // The amount a skill passes: modifier × weapon damage in single precision,
  // truncated toward zero, negated.
  static int SkillDamage(float damage_modifier, int weaponCurrentDamage);

  void DamageTarget(SkillBaseObjectPart* damageSkill, DamageSide damageSide, const engine::Vector3& hit_pos,
                    bool isEnterCollision, EntityBase* source, EntityBase* target, int damage,
                    const engine::Vector3& arrow_skill_direction, bool isDamageKnockback, float default_force) const;

  void PartOne(const engine::Vector3& hit_pos) const;
  void PartTwo(EntityBase* source, EntityBase* target) const;
  void PartThree(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill, int damage) const;
  void PartFour(EntityBase* source, EntityBase* target) const;
  void PartFive(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill, int damage) const;

 private:
  void GiveKillExperience(EntityBase* source, EntityBase* target) const;
  void RaiseKillEvent(EntityBase* source, EntityBase* target, SkillBaseObjectPart* damageSkill, int damage) const;
};

}  // namespace game
