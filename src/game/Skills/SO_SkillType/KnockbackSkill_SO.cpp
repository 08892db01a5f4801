/*
 * Checks its pointers, then hands the push to the target's DoKnockback. The first overload takes
 * its direction from the skill and can end that skill; the other, which PullTarget shares, takes
 * the direction from the caller.
 */
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"

#include "EntityBase.h"
#include "Skills/SkillBaseObjectPart.h"

namespace game {

void KnockbackSkill_SO::KnockbackTarget(SkillBaseObjectPart* skill, EntityBase* target, bool isEndSkillAfterKnocback,
                                        bool isEnterCollision, float force, bool isOnlyUpForce, bool isPlusUpForce,
                                        MyForceMode forceMode) const {
  if (!isEnterCollision || !skill || !target) return;
  target->DoKnockback(false, skill->arrow_skill_direction, force, isOnlyUpForce, isPlusUpForce, forceMode);
  // The push goes first because it reads the skill's direction, which must still hold when the
  // target is moved.
  if (isEndSkillAfterKnocback) skill->CancelOrDoneSkill();
}

void KnockbackSkill_SO::KnockbackTarget(EntityBase* target, const engine::Vector3& direction, float force,
                                        bool isOnlyUpForce, bool isPlusUpForce, MyForceMode forceMode) const {
  if (!target) return;
  target->DoKnockback(false, direction, force, isOnlyUpForce, isPlusUpForce, forceMode);
}

void KnockbackSkill_SO::PullTarget(EntityBase* target, const engine::Vector3& direction, float force,
                                   bool isOnlyUpForce, bool isPlusUpForce, MyForceMode forceMode) const {
  // A pull is a push along the given direction; nothing is negated here, so the caller must supply
  // the direction already turned.
  KnockbackTarget(target, direction, force, isOnlyUpForce, isPlusUpForce, forceMode);
}

}  // namespace game
