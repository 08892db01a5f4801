/*
 * Performs a smash that lands when the skill ends. UseSkill clears landed_, turns the user to the
 * aim and, for a player, schedules the camera shake; FullEndSkill sets landed_ again and opens a
 * short hitbox window, in which SkillCall damages and throws what it is given. SetUniqueSkillBase
 * has to find the definition first, and a full end without a preceding use lands nothing, because
 * landed_ starts out true.
 */
#include "Skills/HandCombat/H_Combat_SBOP_SkillSecond.h"

#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Skills/PlayerSkillFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void H_Combat_SBOP_SkillSecond::Describe(engine::TypeBuilder<H_Combat_SBOP_SkillSecond>& type) {
  type.Base<SkillBaseObjectPart>().Field("base_knocback_force", &H_Combat_SBOP_SkillSecond::base_knocback_force);
}

void H_Combat_SBOP_SkillSecond::SetUniqueSkillBase() {
  // The cast gives null for a definition of another type, and SkillCall then leaves its targets
  // untouched.
  unique_skill_base_so = dynamic_cast<H_Combat_SO_SkillSecond*>(shared_skill_base.Get());
  current_damage_side = DamageSide::Left;
}

void H_Combat_SBOP_SkillSecond::InitParticle() {
  SkillBaseObjectPart::InitParticle();
  AnchorFirstParticle();
}

void H_Combat_SBOP_SkillSecond::PlayParticle() { ShowFirstParticleAfter(WFS_DelayParticle.seconds); }

void H_Combat_SBOP_SkillSecond::PlayAnimation(bool /*isCrossfade*/) {
  PlayerSkillFeedback::PlaySound(entityBase.Get(), SoundID::FS_Combat_Skill_2_Cast, GetTransform().GetPosition());
  PlayWeaponAnimation(5, false);
}

void H_Combat_SBOP_SkillSecond::UseSkill() {
  EntityBase* user = entityBase.Get();
  if (!user) return;
  // Cleared before the player check below, so the smash of a computer-driven user lands as well.
  landed_ = false;
  if (MoveBehaviour* move = user->moveBehaviour.Get()) move->InstantRotateToDirection(arrow_skill_direction);
  if (!PlayerSkillFeedback::AsPlayer(user)) return;
  // The callback runs after a delay, so it keeps a Ref and tests it again instead of trusting the
  // raw pointer.
  engine::Ref<EntityBase> shaken = user;
  CallAfterInUse(WFS_DelayParticle.seconds, [shaken] {
    if (shaken) PlayerSkillFeedback::ShakeCamera(shaken.Get(), kShakeIntensity, kShakeSeconds);
  });
}

void H_Combat_SBOP_SkillSecond::FullEndSkill() {
  SkillBaseObjectPart::FullEndSkill();
  // The base full end has already run by now; the flag holds back only a second window and its
  // sound.
  if (landed_) return;
  landed_ = true;
  // Held as the window's closing routine, so a new use closes a window still
  // open instead of letting it hit through the next wind-up.
  if (endHitboxRoutine.IsRunning()) StopCoroutine(endHitboxRoutine);
  endHitboxRoutine = StartCoroutine(ShortTimeHitbox(kImpactWindowSeconds));
  PlayerSkillFeedback::PlaySound(entityBase.Get(), SoundID::FS_Combat_Skill_2_Impact, GetTransform().GetPosition());
}

bool H_Combat_SBOP_SkillSecond::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                          int /*sub_skill_order*/) {
  // No base check: the window opens after the skill counts as done.
  EntityBase* user = entityBase.Get();
  const H_Combat_SO_SkillSecond* definition = unique_skill_base_so.Get();
  // A leaving contact changes nothing, so a target is not hit again on its way out.
  if (!target || !user || !definition || !isEnterCollision) return true;
  if (const DamageSkill_SO* damage = definition->damageType.Get()) {
    const int amount = WeaponSkillDamage(definition->damage_modifier);
    damage->DamageTarget(this, current_damage_side, hit_pos, isEnterCollision, user, target, amount,
                         arrow_skill_direction, false, DamageSkill_SO::kDefaultForce);
  }
  // Damage and knockback are independent: a definition lacking one module still applies the other.
  if (const KnockbackSkill_SO* knockback = definition->knockbackType.Get()) {
    // Thrown from this object's position, not along the aim: with the smash at x 0, a target at x
    // 1 gets direction +1 and one at x -1 gets -1.
    knockback->KnockbackTarget(target, target->GetTransform().GetPosition() - GetTransform().GetPosition(),
                               base_knocback_force, false, true, MyForceMode::ParabolForce);
  }
  return true;
}

}  // namespace game
