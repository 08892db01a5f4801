/*
 * Drives an enemy through one decision per call, with progress kept in fields between calls.
 * EntityStart applies the prefab's stats and makes the dash skill, and Register sorts the weapons'
 * skills into lists once those weapons have started. AttackPlayer then picks a skill, copies its
 * reach into attack_range, approaches until the player is within it and starts the skill. Approach
 * and MoveAroundPlayer both go through MoveOrDash, which chooses between running, dashing and
 * waiting. They share the burst counter and a rest deadline that RestartDashRest pushes forward.
 */
#include "Human/Enemy/PlayerEnemyEntityBase.h"

#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "Human/Enemy/RaycastFront.h"
#include "Human/Enemy/RaycastLeft.h"
#include "Human/Enemy/RaycastRight.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/SkillBase.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Sent to the animator for every run step, whatever speed the enemy really moves at.
constexpr float kRunningSpeedParameter = 5.0f;
// How far inside the range a run step may end, so the next tick finds the
// enemy in range whatever the frame length.
constexpr float kArriveInside = 1e-3f;

// Vectors shorter than 1e-5 give zero instead of a division by almost nothing, so standing on the
// target yields no direction and no step.
engine::Vector3 SafeNormalize(const engine::Vector3& v) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : engine::Vector3{0, 0, 0};
}

// List order is priority: the first skill off cooldown wins. The result points into the list, so
// it must be copied before Register rebuilds the lists.
const EnemyPlayerSkill* FirstReady(const std::vector<EnemyPlayerSkill>& list) {
  for (const EnemyPlayerSkill& skill : list) {
    if (skill.skill_OP && skill.skill_OP->CheckCD()) return &skill;
  }
  return nullptr;
}

// Sorts ascending by the numeric value of the order, so FirstReady tries the lowest value first.
template <class Order>
void SortBy(std::vector<EnemyPlayerSkill>& list, Order order) {
  // Skills of equal order may come in any order, as designed.
  std::sort(list.begin(), list.end(), [&](const EnemyPlayerSkill& a, const EnemyPlayerSkill& b) {
    return static_cast<int>(order(a)) < static_cast<int>(order(b));
  });
}

}  // namespace

void PlayerEnemyEntityBase::Describe(engine::TypeBuilder<PlayerEnemyEntityBase>& type) {
  type.Base<EnemyBase>()
      .Field("player", &PlayerEnemyEntityBase::player)
      .Field("_dash_enemy_player", &PlayerEnemyEntityBase::_dash_enemy_player)
      .Field("max_time_dash", &PlayerEnemyEntityBase::max_time_dash)
      .Range(0.0, 100.0)
      .Field("attack_range", &PlayerEnemyEntityBase::attack_range)
      .Range(0.0, 1000.0)
      .Field("styleFight", &PlayerEnemyEntityBase::styleFight)
      .Field("box_front", &PlayerEnemyEntityBase::box_front)
      .Field("box_left", &PlayerEnemyEntityBase::box_left)
      .Field("box_right", &PlayerEnemyEntityBase::box_right)
      .Field("hp", &PlayerEnemyEntityBase::hp)
      .AtLeast(0.0)
      .Field("damage", &PlayerEnemyEntityBase::damage)
      .AtLeast(0.0)
      .Field("exp_min", &PlayerEnemyEntityBase::exp_min)
      .AtLeast(0.0)
      .Field("exp_max", &PlayerEnemyEntityBase::exp_max)
      .AtLeast(0.0)
      .Field("gold_min", &PlayerEnemyEntityBase::gold_min)
      .AtLeast(0.0)
      .Field("gold_max", &PlayerEnemyEntityBase::gold_max)
      .AtLeast(0.0);
}

// The base start runs first so that the prefab's values below overwrite what it set. With hp at 0
// the whole block is skipped, which leaves the experience and gold ranges untouched too.
void PlayerEnemyEntityBase::EntityStart() {
  EnemyBase::EntityStart();
  if (hp > 0) {
    entityCurrentMaxHP = hp;
    _currentHP = hp;
    // A range written upside down still rolls within what was written.
    entityExpMin = exp_min;
    // With exp_min 30 and exp_max 10 this gives 30, so the range becomes 30..30.
    entityExpMax = std::max(exp_min, exp_max);
    entityGoldMin = gold_min;
    entityGoldMax = std::max(gold_min, gold_max);
    ChangeCurrentHP(this, 0, false, DamageSide::None, engine::Vector3{0, 0, 0}, 10.0f);
  }
  // Null when the move behaviour is of another type; MoveBy then shifts the transform directly.
  enemyMoveBehaviour = dynamic_cast<EnemyPlayerMoveBehaviour*>(moveBehaviour.Get());
  if (EnemySkillPool* pool = enemySkillPool.Get()) {
    if (pool->enemy_weapon) weapon_object = pool->enemy_weapon;
    if (damage > 0) {
      for (WeaponObjectPart* weapon :
           {pool->enemy_weapon.Get(), pool->enemy_weapon_2.Get(), pool->enemy_weapon_3.Get()}) {
        if (weapon) weapon->SetEnemyWeaponDamage(damage);
      }
    }
  }
  if (!player) {
    engine::Log::Warning("{}: PlayerEnemyEntityBase, field 'player': no player; the enemy stands still",
                         GetGameObject().GetName());
  }
  // A dash skill that already exists is kept, so starting again does not make a second one.
  if (_dash_skill) return;
  if (SO_Dash_EnemyPlayer* dash = _dash_enemy_player.Get()) {
    _dash_skill = dash->InitSkillObject(this, nullptr, nullptr, nullptr, nullptr);
  } else {
    engine::Log::Warning("{}: PlayerEnemyEntityBase, field '_dash_enemy_player': no dash; the enemy only runs",
                         GetGameObject().GetName());
  }
}

// --- Skills ------------------------------------------------------------------

bool PlayerEnemyEntityBase::WeaponsHaveStarted() const {
  // Having no pool counts as started, so registration goes ahead and ends with empty lists.
  const EnemySkillPool* pool = enemySkillPool.Get();
  if (!pool) return true;
  for (const WeaponObjectPart* weapon :
       {pool->enemy_weapon.Get(), pool->enemy_weapon_2.Get(), pool->enemy_weapon_3.Get()}) {
    // Inactive weapons and those without a weaponBase are not waited for, since waiting on one
    // that never starts would hold back the skills of all the others.
    if (weapon && weapon->weaponBase && weapon->IsActiveAndEnabled() && !weapon->HasStarted()) return false;
  }
  return true;
}

void PlayerEnemyEntityBase::RegisterAvailableSkill() {
  // The pool starts before the weapons below it make their skills.
  if (!WeaponsHaveStarted()) {
    // Repeated calls during the wait share one routine, so the lists are built once when it ends.
    if (!registerRoutine_.IsRunning()) registerRoutine_ = StartCoroutine(RegisterWhenWeaponsStart());
    return;
  }
  Register();
}

engine::Routine PlayerEnemyEntityBase::RegisterWhenWeaponsStart() {
  co_await engine::WaitUntil([this] { return WeaponsHaveStarted(); });
  registerRoutine_ = {};
  Register();
}

// Rebuilds everything from scratch, so it can be called again without doubling skills. skill_list
// keeps the weapon order of the pool, which matters because ChooseNextSkill falls back to its last
// entry.
void PlayerEnemyEntityBase::Register() {
  skill_list.clear();
  moving_skill_list.clear();
  stuning_skill_list.clear();
  damage_skill_list.clear();
  if (const EnemySkillPool* pool = enemySkillPool.Get()) {
    for (WeaponObjectPart* weapon :
         {pool->enemy_weapon.Get(), pool->enemy_weapon_2.Get(), pool->enemy_weapon_3.Get()}) {
      if (!weapon) continue;
      for (const engine::Ref<SkillBaseObjectPart>& skill : weapon->Weapon_Skill_SKOP_List) {
        if (skill) skill_list.emplace_back(skill.Get(), weapon, skill->isMovingSkill);
      }
    }
  }
  for (const EnemyPlayerSkill& skill : skill_list) {
    const SkillBase* definition = skill.skill_base.Get();
    // The moving flag is tested first, so a moving skill that also stuns counts as moving. A stun
    // order of Low means the skill goes with the damaging ones, as does a skill without a
    // definition.
    if (skill.isMovingSkill) {
      moving_skill_list.push_back(skill);
    } else if (definition && definition->stuntOrder != StuntOrder::Low) {
      stuning_skill_list.push_back(skill);
    } else {
      damage_skill_list.push_back(skill);
    }
  }
  auto damage = [](const EnemyPlayerSkill& s) { return s.skill_base ? s.skill_base->damageOrder : DamageOrder::Low; };
  auto stunt = [](const EnemyPlayerSkill& s) { return s.skill_base ? s.skill_base->stuntOrder : StuntOrder::Low; };
  SortBy(moving_skill_list, damage);
  SortBy(stuning_skill_list, stunt);
  SortBy(damage_skill_list, damage);
  // Set even when no skill was found: AttackPlayer needs it to tell "not registered yet" from "has
  // none", and warns only about the latter.
  skillsRegistered_ = true;
  warnedNoSkill_ = false;
}

// Takes the first ready skill of the kind that last_skill_type calls for, and records that kind
// only when one is found. After Damage, for example, a ready stunning skill is returned and the
// type becomes Stunt, so the next call looks for a damaging one.
EnemyPlayerSkill PlayerEnemyEntityBase::ChooseNextSkill() {
  if (skill_list.empty()) return {};
  const EnemyPlayerSkill* found = nullptr;
  switch (last_skill_type) {
    case LastSkillType::None:
      // With no history a random draw picks the kind. Only that kind is searched; if none of it is
      // ready, the fallback below applies even when the other kind has a ready skill.
      if (engine::Random::Range(0, 2) == 1) {
        found = FirstReady(stuning_skill_list);
        if (found) last_skill_type = LastSkillType::Stunt;
      } else {
        found = FirstReady(damage_skill_list);
        if (found) last_skill_type = LastSkillType::Damage;
      }
      break;
    case LastSkillType::Move:
    case LastSkillType::Stunt:
      found = FirstReady(damage_skill_list);
      if (found) last_skill_type = LastSkillType::Damage;
      break;
    case LastSkillType::Damage:
      found = FirstReady(stuning_skill_list);
      if (found) last_skill_type = LastSkillType::Stunt;
      break;
  }
  if (found) return *found;
  // Nothing of the wanted kind is ready: the last registered skill, ready or
  // not, and the alternation starts over.
  last_skill_type = LastSkillType::None;
  return skill_list.back();
}

// --- Moving ------------------------------------------------------------------

float PlayerEnemyEntityBase::RunSpeed() const {
  // Read from the player on each call, so a change in the player's run speed carries over at once.
  // Without a player's move behaviour the enemy's own speed is used, or 0 if it has none either.
  const PlayerCharacter* target = player.Get();
  if (target && target->moveBehaviour) return target->moveBehaviour->runSpeed;
  return moveBehaviour ? moveBehaviour->runSpeed : 0.0f;
}

// The step is a displacement for this tick, already multiplied by the frame time, not a velocity.
void PlayerEnemyEntityBase::MoveBy(const engine::Vector3& step) {
  const float dt = GlobalVariables::deltaTime;
  if (EnemyPlayerMoveBehaviour* move = enemyMoveBehaviour.Get()) {
    move->MoveToDiretion(step, dt);
  } else {
    GetTransform().SetPosition(GetTransform().GetPosition() + step);
  }
  // A zero step has no direction to face, so the rotation is left as it was.
  if (step.SqrMagnitude() > 0.0f) {
    if (MoveBehaviour* turn = moveBehaviour.Get()) {
      turn->InstantRotateToDirection(step);
    } else {
      GetTransform().SetRotation(engine::Quaternion::LookRotation(step));
    }
  }
}

bool PlayerEnemyEntityBase::IsDashReady() const {
  const SkillBaseObjectPart* dash = _dash_skill.Get();
  // A start still on its way (the use begins a frame after the press) or a
  // dash still cooling down would be refused: that is no dash of the burst.
  return dash && dash->GetIsSkillDone() && dash->isEndCoroutineUseSkill && dash->CheckCD();
}

// Moved means a run step was taken or a dash begun, Waiting that the dash cannot start yet, and
// BurstUsedUp that the caller should begin the rest.
PlayerEnemyEntityBase::MoveResult PlayerEnemyEntityBase::MoveOrDash(const engine::Vector3& towards,
                                                                    const engine::Vector3& step) {
  // Switching the object off (death, hiding) stops the rest routine: the
  // rest still ends at its deadline.
  if (!isCanDash && !waitNextDash.IsRunning()) {
    // If the deadline passed while no routine was running, dashing is allowed again in this same
    // tick; otherwise a new routine waits out what remains.
    if (engine::Time::GameTime() >= dashRestUntil_) {
      isCanDash = true;
    } else {
      waitNextDash = StartCoroutine(DashRest());
    }
  }
  // During the rest, or with no dash skill at all, the enemy covers the ground by running.
  if (!isCanDash || !_dash_skill) {
    if (engine::Animator* anim = animator.Get()) anim->SetFloat(GlobalAnimIDs::GetParamIDSpeed, kRunningSpeedParameter);
    move_vector = step;
    MoveBy(move_vector);
    return MoveResult::Moved;
  }
  // Checked before the burst count, so the last dash of a burst ends and cools down before the
  // burst is reported as used up.
  if (!IsDashReady()) return MoveResult::Waiting;
  // With a maximum of 3, dashes start at counts 0, 1 and 2; the next ready tick finds 3 and ends
  // the burst.
  if (current_time_dash >= max_time_dash) return MoveResult::BurstUsedUp;
  ++current_time_dash;
  // Stored before the skill routine starts, so the direction is in place from its first step.
  targetDashDirection = SafeNormalize(towards);
  SkillBaseObjectPart* dash = _dash_skill.Get();
  if (SkillBase* definition = dash->shared_skill_base.Get()) {
    StartCoroutine(definition->UseSkill(engine::Ref<SkillBaseObjectPart>(dash), true, false, nullptr));
  }
  return MoveResult::Moved;
}

void PlayerEnemyEntityBase::MoveToPlayer() { Approach(attack_range); }

void PlayerEnemyEntityBase::Approach(float range) {
  const PlayerCharacter* target = player.Get();
  if (!target) return;
  const engine::Vector3 self = GetTransform().GetPosition();
  targetPosition = target->GetTransform().GetPosition();
  // Flattening the target to the enemy's own height keeps the approach horizontal and makes the
  // distance a ground distance.
  targetPosition.y = self.y;
  vector_distance = targetPosition - self;
  const float distance = vector_distance.Magnitude();
  if (distance >= range) {
    // The step is capped so that it cannot overshoot. At distance 1.35 and range 1.3, a run of
    // 0.12 is cut to 0.051, which ends at 1.299, just inside.
    const float run = std::min(RunSpeed() * GlobalVariables::deltaTime, distance - range + kArriveInside);
    // Only a used-up burst falls through to the rest; a run, a new dash or a wait ends the tick
    // here.
    if (MoveOrDash(vector_distance, SafeNormalize(vector_distance) * run) != MoveResult::BurstUsedUp) return;
  }
  RestartDashRest();
}

void PlayerEnemyEntityBase::MoveAroundPlayer() {
  const PlayerCharacter* target = player.Get();
  if (!target) return;
  const engine::Vector3 self = GetTransform().GetPosition();
  targetPosition = target->GetTransform().GetPosition();
  targetPosition.y = self.y;
  // Points from the player to the enemy, the reverse of Approach, because it is the radius that
  // gets turned around the player.
  vector_distance = self - targetPosition;
  const float radius = vector_distance.Magnitude();
  // The second test matters when attack_range is 0: the radius is a divisor below. Inside the
  // range there is no circling, and the rest is restarted instead.
  if (radius >= attack_range && radius > 0.0f) {
    // This small fixed turn only yields the direction along the circle for a dash; the length of a
    // run step is worked out separately below.
    offset = engine::Quaternion::AngleAxis(kCircleTurnDegrees, engine::Vector3::up) * vector_distance;
    const engine::Vector3 along = SafeNormalize(targetPosition + offset - self);
    // The run goes along the circle itself: the chord of the arc this tick
    // covers, so the radius holds at any frame length.
    const float arc = RunSpeed() * GlobalVariables::deltaTime;
    // Arc divided by radius is the angle in radians: an arc of 0.12 at radius 4 gives 0.03, about
    // 1.72 degrees.
    const engine::Vector3 onCircle =
        engine::Quaternion::AngleAxis(arc / radius * (180.0f / 3.14159265f), engine::Vector3::up) * vector_distance;
    const engine::Vector3 step = targetPosition + onCircle - self;
    if (MoveOrDash(along, step) != MoveResult::BurstUsedUp) return;
  }
  RestartDashRest();
}

// Also clears the count, so the next burst is a full one. Each tick in range moves the deadline
// on, so dashing returns two seconds after the last such tick, not after the first.
void PlayerEnemyEntityBase::RestartDashRest() {
  isCanDash = false;
  current_time_dash = 0;
  dashRestUntil_ = engine::Time::GameTime() + kDashRestSeconds;
  // One routine waits for the latest deadline: restarting the rest every
  // tick in range costs no new routine.
  if (!waitNextDash.IsRunning()) waitNextDash = StartCoroutine(DashRest());
}

engine::Routine PlayerEnemyEntityBase::DashRest() {
  // The deadline is read afresh at each check, so moving it later lengthens a wait already under
  // way.
  co_await engine::WaitUntil([this] { return engine::Time::GameTime() >= dashRestUntil_; });
  isCanDash = true;
  waitNextDash = {};
}

// --- Attack ------------------------------------------------------------------

bool PlayerEnemyEntityBase::AttackPlayer() {
  // Other styles report success at once, without moving or choosing a skill.
  if (styleFight != EnemyStyleType::FullPoke) return true;
  if (skill_list.empty()) {
    if (skillsRegistered_ && !warnedNoSkill_) {
      warnedNoSkill_ = true;
      engine::Log::Warning("{}: PlayerEnemyEntityBase: its weapons give it no skill; it does not attack",
                           GetGameObject().GetName());
    }
    return false;
  }
  const SkillBaseObjectPart* chosen = _temp_skill_to_attack.skill_OP.Get();
  // A chosen skill is kept until it has been started and has fully ended.
  const bool chosenOver = !chosen || (!isStartingSkill && chosen->GetIsSkillDone() && chosen->isEndCoroutineUseSkill);
  if (chosenOver) {
    // Marks the skill as chosen but not started. While it is set, the choice above is not
    // repeated, so the enemy keeps one goal during its approach.
    isStartingSkill = true;
    _temp_skill_to_attack = ChooseNextSkill();
    // Overwrites the prefab's attack_range, so MoveToPlayer and MoveAroundPlayer also follow the
    // reach of the chosen skill from here on.
    if (const SkillBaseObjectPart* next = _temp_skill_to_attack.skill_OP.Get()) attack_range = next->SkillRange();
  }
  const PlayerCharacter* target = player.Get();
  if (!target) return false;
  const engine::Vector3 between = target->GetTransform().GetPosition() - GetTransform().GetPosition();
  if (between.Magnitude() > attack_range) {
    // The strike needs the straight-line distance within range; with the
    // player above or below, that is a shorter distance on the ground, or
    // the enemy would stop short of its reach and wait there for ever.
    const float reachOnGround = std::sqrt(std::max(attack_range * attack_range - between.y * between.y, 0.0f));
    // With range 5 and a height difference of 3 the ground reach is 4; stopping at 5 would leave a
    // true distance of about 5.83. When the height alone exceeds the range the reach is 0, and the
    // enemy goes right beneath or above the player.
    Approach(reachOnGround);
    return false;
  }
  // In range with the skill already started: nothing to do until it ends. The approach above still
  // runs in that time if the player moves away.
  if (!isStartingSkill) return false;
  // A dash still under way would refuse the start and waste the choice.
  if (isDashing) return false;
  // Cleared before the start, so from the next tick the skill's own end flags decide when a new
  // one is chosen.
  isStartingSkill = false;
  SkillBaseObjectPart* skill = _temp_skill_to_attack.skill_OP.Get();
  WeaponObjectPart* weapon = _temp_skill_to_attack.weapon_OP.Get();
  if (WeaponObjectPart* held = Entity_weaponHolding.Get(); held && held->weaponBase) {
    // The held weapon is let go before the chosen skill's weapon is taken up, even when both are
    // the same one.
    held->weaponBase->UnholdWeapon(*held, WeaponButtons{}, false, -1.0f);
  }
  if (weapon && weapon->weaponBase) {
    weapon->weaponBase->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, WeaponButtons{}, false, -1.0f);
  }
  if (SkillBase* definition = skill ? skill->shared_skill_base.Get() : nullptr) {
    StartCoroutine(definition->UseSkill(engine::Ref<SkillBaseObjectPart>(skill), true, true, nullptr));
  }
  return true;
}

}  // namespace game
