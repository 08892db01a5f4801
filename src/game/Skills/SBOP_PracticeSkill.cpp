/*
 * Runs a plain strike: a contact that the base class accepts is counted, then dealt as damage if
 * the definition has a damage module and a player is involved. SetUniqueSkillBase must have found
 * the definition, or hits are counted without damage.
 */
#include "Skills/SBOP_PracticeSkill.h"

#include "EntityBase.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_PracticeSkill::Describe(engine::TypeBuilder<SBOP_PracticeSkill>& type) {
  type.Base<SkillBaseObjectPart>().RuntimeState("hitCount", &SBOP_PracticeSkill::hitCount);
}

void SBOP_PracticeSkill::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<SO_PracticeSkill*>(shared_skill_base.Get());
}

bool SBOP_PracticeSkill::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                   int sub_skill_order) {
  // The base check comes first, so a refused contact is neither counted nor dealt.
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  // Counted before the side check: one enemy entering another's strike raises hitCount by 1 yet
  // takes no damage.
  if (isEnterCollision) ++hitCount;
  const SO_PracticeSkill* definition = unique_skill_base_so.Get();
  const DamageSkill_SO* damage = definition ? definition->damageType.Get() : nullptr;
  EntityBase* user = entityBase.Get();
  // Blows land across sides only: enemies standing together never punch each other down.
  if (damage && user && target && (user->IsPlayer || target->IsPlayer)) {
    const int amount = WeaponSkillDamage(definition->damage_modifier);
    // Points from the user to the target, so it follows where they stand rather than the aim.
    const engine::Vector3 direction = target->GetTransform().GetPosition() - user->GetTransform().GetPosition();
    damage->DamageTarget(this, current_damage_side, hit_pos, isEnterCollision, user, target, amount, direction, true,
                         DamageSkill_SO::kDefaultForce);
  }
  return true;
}

}  // namespace game
