/*
 * Steps through a punch combo, one punch per use. PlayAnimation picks the punch, plays it and
 * already moves time_punch on to the next, so a later SkillCall sees the following number.
 * SkillUpdate measures the gap since the last punch, and a long gap restarts the combo. After the
 * last punch is_cooldown_full_combo stays false until CooldownFullCombo has waited, and
 * CheckCanUseSkill refuses meanwhile.
 */
#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"

#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Skills/PlayerSkillFeedback.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {

struct Punch {
  SoundID sound;
  DamageSide side;
};
// Indexed by the punch number, so it needs kPunches rows. The side goes into current_damage_side
// and from there into the damage call.
constexpr Punch kPunchTable[H_Combat_SBOP_NormalAttack::kPunches] = {
    {SoundID::FS_Combat_Normal_1, DamageSide::Left},
    {SoundID::FS_Combat_Normal_2, DamageSide::Right},
    {SoundID::FS_Combat_Normal_3, DamageSide::Left},
    {SoundID::FS_Combat_Normal_2, DamageSide::Right},
};

// Frame-time sums in float: 100 frames of 0.02 s must make the 2 s gap.
constexpr float kTimerSlack = 1e-4f;

}  // namespace

void H_Combat_SBOP_NormalAttack::Describe(engine::TypeBuilder<H_Combat_SBOP_NormalAttack>& type) {
  type.Base<SkillBaseObjectPart>()
      .Field("time_back_first", &H_Combat_SBOP_NormalAttack::time_back_first)
      .AtLeast(0.0)
      .RuntimeState("time_punch", &H_Combat_SBOP_NormalAttack::time_punch)
      .RuntimeState("time_back_counter", &H_Combat_SBOP_NormalAttack::time_back_counter)
      .RuntimeState("is_cooldown_full_combo", &H_Combat_SBOP_NormalAttack::is_cooldown_full_combo);
}

void H_Combat_SBOP_NormalAttack::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<H_Combat_SO_NormalAttack*>(shared_skill_base.Get());
}

bool H_Combat_SBOP_NormalAttack::CheckCanUseSkill(DynamicSkill* player_skill_button) {
  // The pause after the fourth punch refuses outright: a press then is not
  // kept for later.
  if (!is_cooldown_full_combo) return false;
  return SkillBaseObjectPart::CheckCanUseSkill(player_skill_button);
}

void H_Combat_SBOP_NormalAttack::SkillUpdate(float deltaTime) {
  // Counting stops once the limit is reached, so a long idle time does not grow the sum further.
  if (time_back_counter < time_back_first) time_back_counter += deltaTime;
}

void H_Combat_SBOP_NormalAttack::PlayAnimation(bool isCrossfade) {
  // Must come before the punch is chosen. With a limit of 2 s, a gap of 1.5 s goes on with the
  // stored punch, while a sum of 1.99995 already counts as 2 and restarts at 0.
  if (time_back_counter + kTimerSlack >= time_back_first) time_punch = 0;
  // Keeps the index inside the table whatever value the state held.
  if (time_punch < 0 || time_punch >= kPunches) time_punch = 0;
  const int punch = time_punch;
  PlayerSkillFeedback::PlaySound(entityBase.Get(), kPunchTable[punch].sound, GetTransform().GetPosition());
  time_back_counter = 0.0f;
  PlayWeaponAnimation(punch, isCrossfade);
  current_damage_side = kPunchTable[punch].side;
  if (punch == kPunches - 1) {
    is_cooldown_full_combo = false;
    // Only one wait may run; an older one would end this pause too early.
    if (comboPauseRoutine.IsRunning()) StopCoroutine(comboPauseRoutine);
    comboPauseRoutine = StartCoroutine(CooldownFullCombo());
    // The wrap to 0 also tells SkillCall that the punch now landing is the last: after punch 2 the
    // value is 3, after punch 3 it is 0.
    time_punch = 0;
  } else {
    time_punch = punch + 1;
  }
}

engine::Routine H_Combat_SBOP_NormalAttack::CooldownFullCombo() {
  co_await WFS_CooldownFullCombo;
  is_cooldown_full_combo = true;
  comboPauseRoutine = {};
}

void H_Combat_SBOP_NormalAttack::OnEnable() {
  SkillBaseObjectPart::OnEnable();
  // Put away during the pause, the wait was stopped with the object; without
  // this the attack would stay refused for good.
  if (!is_cooldown_full_combo && !comboPauseRoutine.IsRunning())
    comboPauseRoutine = StartCoroutine(CooldownFullCombo());
}

void H_Combat_SBOP_NormalAttack::UseSkill() {
  EntityBase* user = entityBase.Get();
  if (!user) return;
  // Turns the user toward the aim, which SkillCall also uses as the damage direction for a player.
  if (MoveBehaviour* move = user->moveBehaviour.Get()) move->RotateToDirection(arrow_skill_direction);
  PlayerSkillFeedback::ShakeCamera(user, kShakeIntensity, kShakeSeconds);
}

bool H_Combat_SBOP_NormalAttack::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                           int sub_skill_order) {
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  EntityBase* user = entityBase.Get();
  if (!user) return false;
  const engine::Vector3 targetPosition = target->GetTransform().GetPosition();
  // A user that is not a player hits along the line to its target; the stored aim is overwritten
  // for that.
  if (!user->IsPlayer) arrow_skill_direction = targetPosition - user->GetTransform().GetPosition();
  // The sound belongs to the first contact, so repeated calls for a target still inside stay
  // silent.
  if (isEnterCollision) PlayerSkillFeedback::PlayPunchHitSound(user, targetPosition);
  const H_Combat_SO_NormalAttack* definition = unique_skill_base_so.Get();
  const DamageSkill_SO* damage = definition ? definition->damageType.Get() : nullptr;
  if (damage) {
    // The fourth punch has just wrapped the combo back to the first.
    const float force = time_punch == 0 ? kLastPunchForce : DamageSkill_SO::kDefaultForce;
    const int amount = WeaponSkillDamage(definition->damage_modifier);
    damage->DamageTarget(this, current_damage_side, hit_pos, isEnterCollision, user, target, amount,
                         arrow_skill_direction, true, force);
  }
  return true;
}

}  // namespace game
