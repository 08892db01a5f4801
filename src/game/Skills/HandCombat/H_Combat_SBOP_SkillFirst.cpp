/*
 * Runs a bare-hand skill that throws its user along the aim and damages and knocks back whoever is
 * hit. UseSkill computes the push and its slowdown, but DuringSkill holds the movement until a
 * delayed callback sets isCanDuringSkill. EndingSkill carries on with the same push, EndSkill ends
 * the movement, and FullEndSkill clears what is left. SkillCall handles the hits and does not
 * depend on the movement gate.
 */
#include "Skills/HandCombat/H_Combat_SBOP_SkillFirst.h"

#include "EntityBase.h"
#include "Skills/PlayerSkillFeedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <tuple>

namespace game {

void H_Combat_SBOP_SkillFirst::Describe(engine::TypeBuilder<H_Combat_SBOP_SkillFirst>& type) {
  type.Base<SkillBaseObjectPart>()
      .Field("base_knocback_force", &H_Combat_SBOP_SkillFirst::base_knocback_force)
      .Field("isAntiGravity", &H_Combat_SBOP_SkillFirst::isAntiGravity)
      .Field("dash_force", &H_Combat_SBOP_SkillFirst::dash_force)
      .RuntimeState("impact", &H_Combat_SBOP_SkillFirst::impact)
      .RuntimeState("isCanDuringSkill", &H_Combat_SBOP_SkillFirst::isCanDuringSkill);
}

void H_Combat_SBOP_SkillFirst::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<H_Combat_SO_SkillFirst*>(shared_skill_base.Get());
  // The damage side is fixed for the whole skill, so it is set once with the definition.
  current_damage_side = DamageSide::Right;
}

void H_Combat_SBOP_SkillFirst::InitParticle() {
  SkillBaseObjectPart::InitParticle();
  AnchorFirstParticle();
}

// The effect appears only after the particle delay, which is separate from the delay that holds
// the movement.
void H_Combat_SBOP_SkillFirst::PlayParticle() { ShowFirstParticleAfter(WFS_DelayParticle.seconds); }

void H_Combat_SBOP_SkillFirst::PlayAnimation(bool /*isCrossfade*/) {
  PlayerSkillFeedback::PlaySound(entityBase.Get(), SoundID::FS_Combat_Skill_1, GetTransform().GetPosition());
  PlayWeaponAnimation(4, false);
}

// Finds the module through the typed definition; a null result makes each movement step below do
// nothing.
const MovingSkill_SO* H_Combat_SBOP_SkillFirst::Moving() const {
  const H_Combat_SO_SkillFirst* definition = unique_skill_base_so.Get();
  return definition ? definition->movingType.Get() : nullptr;
}

void H_Combat_SBOP_SkillFirst::UseSkill() {
  EntityBase* user = entityBase.Get();
  const MovingSkill_SO* moving = Moving();
  if (!user || !moving) return;
  // The push is computed against animation_fullEnd_time, and speedDecrease is the rate that goes
  // with it; Move uses the two together on each step.
  std::tie(impact, speedDecrease) = moving->AddDashImpact(user, arrow_skill_direction, dash_force, impact,
                                                          shared_skill_base->animation_fullEnd_time, true);
  moving->StartMoving(user, impact, true, isAntiGravity, true);
  // Closed again on each use, since the previous one left it open. Until the callback runs,
  // DuringSkill leaves the push unspent.
  isCanDuringSkill = false;
  CallAfterInUse(WFS_DelayUseSkill.seconds, [this] { isCanDuringSkill = true; });
  PlayerSkillFeedback::ShakeCamera(user, kShakeIntensity, kShakeSeconds);
}

void H_Combat_SBOP_SkillFirst::Move(float deltaTime) {
  if (const MovingSkill_SO* moving = Moving()) {
    // The reduced push is stored back, so each call continues from where the last one stopped.
    impact = moving->DuringMoving(entityBase.Get(), impact, speedDecrease, deltaTime, vertical_speed, false);
  }
}

void H_Combat_SBOP_SkillFirst::DuringSkill(float deltaTime) {
  if (isCanDuringSkill) Move(deltaTime);
}

// Does not look at isCanDuringSkill: the ending phase moves the user even if the delay has not run
// out.
void H_Combat_SBOP_SkillFirst::EndingSkill(float deltaTime) { Move(deltaTime); }

void H_Combat_SBOP_SkillFirst::EndSkill() {
  if (const MovingSkill_SO* moving = Moving()) moving->EndMoving(entityBase.Get(), true, isAntiGravity);
}

void H_Combat_SBOP_SkillFirst::FullEndSkill() {
  SkillBaseObjectPart::FullEndSkill();
  // UseSkill passes the old push to AddDashImpact, so a remainder left here would enter the next
  // use.
  impact = {0, 0, 0};
  if (const MovingSkill_SO* moving = Moving()) moving->FullEndMoving(entityBase.Get());
}

bool H_Combat_SBOP_SkillFirst::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                         int sub_skill_order) {
  // The shared part decides first whether this hit counts; a refused one causes no sound, damage
  // or knockback.
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  EntityBase* user = entityBase.Get();
  const H_Combat_SO_SkillFirst* definition = unique_skill_base_so.Get();
  // The hit stays accepted without a user or definition, but nothing is applied.
  if (!user || !definition) return true;
  if (isEnterCollision) {
    PlayerSkillFeedback::PlayHitSound(user, SoundID::FS_Hit_Combat_Skill_1, target->GetTransform().GetPosition());
  }
  // Damage and knockback are independent: a definition may set either module alone, and damage
  // goes first when both are set.
  if (const DamageSkill_SO* damage = definition->damageType.Get()) {
    const int amount = WeaponSkillDamage(definition->damage_modifier);
    damage->DamageTarget(this, current_damage_side, hit_pos, isEnterCollision, user, target, amount,
                         arrow_skill_direction, false, DamageSkill_SO::kDefaultForce);
  }
  if (const KnockbackSkill_SO* knockback = definition->knockbackType.Get()) {
    knockback->KnockbackTarget(this, target, false, isEnterCollision, base_knocback_force, false, true,
                               MyForceMode::ParabolForce);
  }
  return true;
}

}  // namespace game
