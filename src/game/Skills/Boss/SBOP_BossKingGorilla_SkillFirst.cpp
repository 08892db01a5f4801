/*
 * Catches targets in a boss skill and holds them until it ends. SkillCall stuns a newly hit
 * target, remembers it in _targets_after_hit and starts damage over time; DuringSkill pushes the
 * remembered targets on a clock and keeps the boss turned along the aim; ReleaseTargets lifts the
 * stun and empties the list. That list links the steps: a target missing from it would be neither
 * pushed nor freed here.
 */
#include "Skills/Boss/SBOP_BossKingGorilla_SkillFirst.h"

#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Weapons/WeaponBase.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void SBOP_BossKingGorilla_SkillFirst::Describe(engine::TypeBuilder<SBOP_BossKingGorilla_SkillFirst>& type) {
  type.Base<SkillBaseObjectPart>()
      .Field("base_knocback_force", &SBOP_BossKingGorilla_SkillFirst::base_knocback_force)
      .AtLeast(0.0);
}

void SBOP_BossKingGorilla_SkillFirst::SetUniqueSkillBase() {
  // The cast gives null for an unset asset or one of another type; the code below then skips stun,
  // damage and lift.
  unique_skill_base_so = dynamic_cast<SO_BossKingGorilla_SkillFirst*>(shared_skill_base.Get());
  current_damage_side = DamageSide::Left;
}

void SBOP_BossKingGorilla_SkillFirst::InitParticle() { AnchorFirstParticle(); }

void SBOP_BossKingGorilla_SkillFirst::PlayParticle() { ShowFirstParticleAfter(WFS_DelayParticle.seconds); }

void SBOP_BossKingGorilla_SkillFirst::PlayAnimation(bool /*isCrossfade*/) { PlayWeaponAnimation(kAnimation, false); }

void SBOP_BossKingGorilla_SkillFirst::UseSkill() {
  // Reset ahead of the early return, so a use without a boss or an aim also starts its lift timing
  // afresh.
  liftClock_.Reset();
  EntityBase* boss = entityBase.Get();
  // A squared length below 1e-10 means an aim shorter than 0.00001, too short to give a direction.
  if (!boss || arrow_skill_direction.SqrMagnitude() < 1e-10f) return;
  if (MoveBehaviour* move = boss->moveBehaviour.Get()) move->InstantRotateToDirection(arrow_skill_direction);
}

bool SBOP_BossKingGorilla_SkillFirst::SkillCall(EntityBase* target, const engine::Vector3& hit_pos,
                                                bool isEnterCollision, int sub_skill_order) {
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  // A contact that is not an entry is still reported as accepted, but adds no stun or damage.
  if (!isEnterCollision) return true;
  EntityBase* boss = entityBase.Get();
  const SO_BossKingGorilla_SkillFirst* d = unique_skill_base_so.Get();
  if (!boss || !d) return true;
  const bool known = std::any_of(_targets_after_hit.begin(), _targets_after_hit.end(),
                                 [target](const engine::Ref<EntityBase>& e) { return e.Get() == target; });
  // A target that enters again before the release is not stunned or listed twice, while the damage
  // call below runs for each accepted entry.
  if (!known) {
    _targets_after_hit.emplace_back(target);
    if (d->stuntType) d->stuntType->StuntTarget(0.0f, target);
  }
  if (d->damagePerSecondType) {
    const int damage = WeaponSkillDamage(d->damage_modifier);
    d->damagePerSecondType->DamagePerSecond(this, d->damageType.Get(), hit_pos, boss->Entity_Unique_ID, true, boss,
                                            target, GlobalVariables::off_set_hit_pos_human, static_cast<float>(damage),
                                            kTickSeconds, arrow_skill_direction, this, -1, engine::Vector3{0, 0, 0},
                                            false, -1.0f, false, 0.0f);
  }
  return true;
}

void SBOP_BossKingGorilla_SkillFirst::DuringSkill(float deltaTime) {
  // Advance gives the number of lifts due, so a result of 2 runs LiftAndTurn twice in this call.
  for (int due = liftClock_.Advance(deltaTime); due > 0; --due) LiftAndTurn();
}

void SBOP_BossKingGorilla_SkillFirst::LiftAndTurn() {
  const SO_BossKingGorilla_SkillFirst* d = unique_skill_base_so.Get();
  if (d && d->knockbackType) {
    for (const engine::Ref<EntityBase>& caught : _targets_after_hit) {
      if (caught) {
        d->knockbackType->KnockbackTarget(this, caught.Get(), false, true, base_knocback_force, true, false,
                                          MyForceMode::OldForce);
      }
    }
  }
  EntityBase* boss = entityBase.Get();
  if (boss && boss->moveBehaviour && arrow_skill_direction.SqrMagnitude() >= 1e-10f) {
    boss->moveBehaviour->RotateToDirection(arrow_skill_direction);
  }
}

// Uses the same clock as the main phase, so lifts and turning go on while the skill ends.
void SBOP_BossKingGorilla_SkillFirst::EndingSkill(float deltaTime) { DuringSkill(deltaTime); }

void SBOP_BossKingGorilla_SkillFirst::ReleaseTargets() {
  const SO_BossKingGorilla_SkillFirst* d = unique_skill_base_so.Get();
  for (const engine::Ref<EntityBase>& caught : _targets_after_hit) {
    if (!caught) continue;
    if (d && d->stuntType) {
      d->stuntType->RemoveStunt(caught.Get());
    } else {
      // Without the skill data or its stun type, the status is cleared on the target itself.
      caught->ClearEffect(HumanStatus::Stunt);
    }
  }
  _targets_after_hit.clear();
  SetFirstParticleActive(false);
}

void SBOP_BossKingGorilla_SkillFirst::FullEndSkill() {
  SkillBaseObjectPart::FullEndSkill();
  // Empties the list, so a later FullEndMoreTimeDuring finds nothing left to release.
  ReleaseTargets();
}

void SBOP_BossKingGorilla_SkillFirst::FullEndMoreTimeDuring() {
  SkillBaseObjectPart::FullEndMoreTimeDuring();
  // Reached without a full end only when the use was cut short.
  if (!_targets_after_hit.empty()) ReleaseTargets();
}

}  // namespace game
