#pragma once
// One skill the player-like enemy may use: the runtime object, its shared
// definition, the weapon it belongs to and whether it moves its user.
// Copied by value; the references are handles, so a copy never outlives
// what it names unnoticed.

#include "engine/core/Ref.h"

namespace game {

class SkillBase;
class SkillBaseObjectPart;
class WeaponObjectPart;

struct EnemyPlayerSkill {
  engine::Ref<SkillBaseObjectPart> skill_OP;
  engine::Ref<SkillBase> skill_base;
  engine::Ref<WeaponObjectPart> weapon_OP;
  bool isMovingSkill = false;

  EnemyPlayerSkill() = default;
  // The definition is always the runtime object's own.
  EnemyPlayerSkill(SkillBaseObjectPart* skill, WeaponObjectPart* weapon, bool moving);
};

}  // namespace game
