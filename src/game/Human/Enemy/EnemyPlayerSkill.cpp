/*
 * Builds a skill record, reading the shared definition from the runtime object; a null skill gives
 * a null definition.
 */
#include "Human/Enemy/EnemyPlayerSkill.h"

#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"

namespace game {

EnemyPlayerSkill::EnemyPlayerSkill(SkillBaseObjectPart* skill, WeaponObjectPart* weapon, bool moving)
    : skill_OP(skill),
      skill_base(skill ? skill->shared_skill_base.Get() : nullptr),
      weapon_OP(weapon),
      isMovingSkill(moving) {}

}  // namespace game
