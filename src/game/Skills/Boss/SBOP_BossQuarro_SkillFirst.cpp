/*
 * Launches a boss's projectile that waits briefly and then flies straight until the after-phase
 * ends. UseSkill fixes the velocity and takes one step, WaitDelayDuringSkill then opens the gate
 * is_delay_done, and DuringSkill and MoreTimeDuring keep calling FlightStep. The flag thrown_ and
 * the saved parent carry the detachment from the wait to FullEndMoreTimeDuring, which puts the
 * object back. Hits arrive separately through SkillCall.
 */
#include "Skills/Boss/SBOP_BossQuarro_SkillFirst.h"

#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Weapons/WeaponBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_BossQuarro_SkillFirst::Describe(engine::TypeBuilder<SBOP_BossQuarro_SkillFirst>& type) {
  type.Base<SkillBaseObjectPart>().Field("base_knocback_force", &SBOP_BossQuarro_SkillFirst::base_knocback_force);
}

void SBOP_BossQuarro_SkillFirst::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<BossQuarroSkillFirst*>(shared_skill_base.Get());
  current_damage_side = DamageSide::Left;
}

void SBOP_BossQuarro_SkillFirst::InitParticle() { AnchorFirstParticle(); }

void SBOP_BossQuarro_SkillFirst::PlayParticle() { ShowFirstParticleAfter(WFS_DelayParticle.seconds); }

void SBOP_BossQuarro_SkillFirst::PlayAnimation(bool /*isCrossfade*/) { PlayWeaponAnimation(kAnimation, false); }

// Hands the stored velocity to the throwing module; without a definition or module the object
// stays where it is.
void SBOP_BossQuarro_SkillFirst::FlightStep() {
  if (unique_skill_base_so && unique_skill_base_so->throwingType) {
    unique_skill_base_so->throwingType->DuringThrowingSelf(&GetTransform(), velocity_throw, 0.0f);
  }
}

void SBOP_BossQuarro_SkillFirst::UseSkill() {
  EntityBase* boss = entityBase.Get();
  if (!boss) return;
  const engine::Vector3 facing = boss->GetTransform().Forward();
  if (MoveBehaviour* move = boss->moveBehaviour.Get()) move->InstantRotateToDirection(facing);
  // Stored once per use, so a later turn of the boss does not bend the flight: facing (0, 0, 1)
  // gives (0, 0, 10).
  velocity_throw = boss->GetTransform().Forward() * kThrowSpeed;
  FlightStep();
  engine::Transform& self = GetTransform();
  const engine::Vector3 along = self.GetPosition() - boss->GetTransform().GetPosition();
  // Points the object straight away from the boss: boss at z 0 and projectile at z 2 make it look
  // at z 4. Closer than about 1e-5 units there is no direction to look in, so the rotation is
  // kept.
  if (along.SqrMagnitude() > 1e-10f) self.LookAt(self.GetPosition() + along);
  is_delay_done = false;
  StartCoroutine(WaitDelayDuringSkill(CurrentUse()));
}

engine::Routine SBOP_BossQuarro_SkillFirst::WaitDelayDuringSkill(SkillUseToken use) {
  co_await WFS_Delay;
  // The wait can outlast its use; a stale one must not open the gate or detach the object in a
  // later use.
  if (!IsCurrentUse(use)) co_return;
  is_delay_done = true;
  engine::Transform& self = GetTransform();
  // Where it goes back to at the end of the after-phase.
  if (!thrown_) _tempParent = self.GetParent();
  // Set even when there is no throwing module, so that the full end still restores the parent
  // saved above.
  thrown_ = true;
  if (unique_skill_base_so && unique_skill_base_so->throwingType) {
    unique_skill_base_so->throwingType->StartThrowingSelf(&self, engine::Vector3{0, 0, 0});
  }
}

void SBOP_BossQuarro_SkillFirst::DuringSkill(float /*deltaTime*/) {
  if (is_delay_done) FlightStep();
}

void SBOP_BossQuarro_SkillFirst::MoreTimeDuring() { FlightStep(); }

void SBOP_BossQuarro_SkillFirst::FullEndMoreTimeDuring() {
  // The framework's step too: without it a definition with an after-phase
  // would never report the skill done, and its hits would never stop.
  SkillBaseObjectPart::FullEndMoreTimeDuring();
  is_delay_done = false;
  // A use that ended before the wait was over has not left the boss and has nothing to restore.
  if (thrown_) {
    thrown_ = false;
    engine::Transform* home = _tempParent.Get();
    if (unique_skill_base_so && unique_skill_base_so->throwingType) {
      unique_skill_base_so->throwingType->FullEndThrowingSelf(&GetTransform(), home, engine::Vector3{0, 0, 0});
    } else {
      // Without the module the return is done by hand, parent first, because the zero local
      // position is measured from it.
      GetTransform().SetParent(home, true);
      GetTransform().SetLocalPosition(engine::Vector3{0, 0, 0});
    }
  }
  SetFirstParticleActive(false);
}

bool SBOP_BossQuarro_SkillFirst::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                           int sub_skill_order) {
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  EntityBase* boss = entityBase.Get();
  // The hit still counts as accepted when there is nothing to apply.
  if (!unique_skill_base_so || !boss) return true;
  const int damage = WeaponSkillDamage(unique_skill_base_so->damage_modifier);
  if (unique_skill_base_so->damageType) {
    unique_skill_base_so->damageType->DamageTarget(this, DamageSide::Left, hit_pos, isEnterCollision, boss, target,
                                                   damage, boss->GetTransform().Forward(), true, -1.0f);
  }
  if (unique_skill_base_so->knockbackType) {
    unique_skill_base_so->knockbackType->KnockbackTarget(this, target, false, isEnterCollision,
                                                         static_cast<float>(base_knocback_force), false, false,
                                                         MyForceMode::OldForce);
  }
  return true;
}

}  // namespace game
