// HP and mana changes, combat state, status effects, knock-back, water damage,
// death with the player's kill rewards, hiding and respawn.
#include "EntityBase.h"

#include "Camera/SelectAndLockTarget.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemyMoveBehaviour.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/HealthBar.h"
#include "Human/ManaBar.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/Player/PlayerExpManager.h"
#include "Quest/QuestTracker.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The knock-back impact below which a motion counts as over.
constexpr float kImpactEnd = 0.2f;
// Decay rate of the sliding knock-back, per second.
constexpr float kForceDecay = 5.0f;
// An impulse knock-back pushes by its impact once per frame of this length.
constexpr float kImpulseFrame = 1.0f / 60.0f;

// The sum is taken in 64 bits, so a large change cannot overflow int before the clamp. A negative
// max counts as 0, because std::clamp needs its low bound not above its high one. With max 100, 80
// - 100 gives 0 and 30 + 100 gives 100.
int ClampedSum(int value, int change, int max) {
  const long long sum = static_cast<long long>(value) + change;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::max(max, 0)));
}

}  // namespace

// Returns true only when this call took the entity from above 0 HP to its death. A negative hp is
// damage and a positive one a heal; a zero from the entity itself leaves the HP alone and just
// calls UpdateRestoreHeal.
bool EntityBase::ChangeCurrentHP(EntityBase* source, int hp, bool IsDefaultDamageKnockback, DamageSide damageSide,
                                 const engine::Vector3& damageDirection, float default_force) {
  // A missing source is neither the player nor another entity.
  const bool sourceIsPlayer = source && source->IsPlayer;
  // An entity other than the player loses HP here only to the player, so a missing source is
  // refused as well. Heals pass, and water damage takes its own path in
  // ChangeCurrentHPByWaterDamage.
  if (!IsPlayer && hp < 0 && !sourceIsPlayer) return false;
  // Must be read before the sum: afterwards a killing blow and a hit on an entity already at 0
  // look the same.
  const bool wasAlive = _currentHP > 0;
  _currentHP = ClampedSum(_currentHP, hp, MaxHP());
  if (hp < 0) {
    EntityDamaged(source, damageSide);
    SelfInCombat();
    // Both sides of a hit enter combat, but damage an entity does to itself starts combat once,
    // through SelfInCombat.
    if (source && !IsSameEntity(source)) SourceInCombat(*source);
    // A squared length of 1e-10 is a length of 1e-5, the limit below which DamageBounce also
    // treats a direction as none.
    if (IsDefaultDamageKnockback && damageDirection.SqrMagnitude() >= 1e-10f) {
      DoKnockback(true, damageDirection, default_force, false, false, MyForceMode::OldForce);
    }
  }
  if (hp == 0 && source == this) UpdateRestoreHeal();
  return FinishHPChange(source, wasAlive);
}

// Common end of both HP paths. At 10 HP a hit of -25 is clamped to 0 with wasAlive true, so
// EntityDeath runs and the result is true; a further hit finds wasAlive false and returns false,
// so one death is reported once.
bool EntityBase::FinishHPChange(EntityBase* source, bool wasAlive) {
  if (IsDeathObject()) return false;
  if (_healthBar) _healthBar->Draw(static_cast<float>(_currentHP), static_cast<float>(MaxHP()));
  if (_currentHP > 0 || !wasAlive) return false;
  EntityDeath(source);
  return true;
}

// The value changes even where IsDeathObject() holds; only the drawing is skipped then.
void EntityBase::ChangeCurrentMana(int mana) {
  _currentMana = ClampedSum(_currentMana, mana, MaxMana());
  if (!IsDeathObject() && _manaBar) _manaBar->Draw(static_cast<float>(_currentMana), static_cast<float>(MaxMana()));
}

// Remembers the latest foreign attacker. Damage from the entity itself or from no source leaves
// the earlier record as it was.
void EntityBase::EntityDamaged(EntityBase* source, DamageSide /*damageSide*/) {
  if (!source || IsSameEntity(source)) return;
  isJustDamaged = true;
  entityDamageSource = source;
}

// A new hit cancels the heal that BackToPatrol has pending; otherwise an enemy drawn back into the
// fight would be filled up in the middle of it.
void EntityBase::SelfInCombat() {
  StopCoroutine(healAfterPatrolRoutine);
  healAfterPatrolRoutine = {};
  StartCombatOn(*this);
}

void EntityBase::SourceInCombat(EntityBase& source) { StartCombatOn(source); }

void EntityBase::StartCombatOn(EntityBase& entity) {
  // A further hit refills the timer of the countdown already running instead of starting a second
  // one, which would take the seconds off twice as fast.
  if (entity.combatCountdownRoutine.IsRunning()) {
    entity.outCombatTimer = entity.outCombatTime;
    return;
  }
  // A hidden entity (a dead enemy's spell still flying) cannot host a countdown.
  if (!entity.GetGameObject().ActiveInHierarchy()) return;
  entity.isInCombat = true;
  entity.StopRestore();
  entity.combatCountdownRoutine = entity.StartCoroutine(entity.CombatCountdown());
}

// Counts outCombatTimer down and then leaves combat. StartCombatOn refills the same field from
// outside, so the loop reads it anew after each wait.
engine::Routine EntityBase::CombatCountdown() {
  outCombatTimer = outCombatTime;
  // Real time, so a paused game (time scale 0) still leaves combat; ticks sit
  // on a one-second grid from the first hit, whatever the frame length.
  double nextTick = engine::Time::RealtimeSinceStartup();
  while (true) {
    // The next tick is set from the previous target, not from the wake-up time. With a tick of one
    // second, waking at 1.03 makes the next wait 0.97, so late frames do not add up.
    nextTick += kCombatTick;
    co_await engine::WaitForSecondsRealtime(
        static_cast<float>(std::max(0.0, nextTick - engine::Time::RealtimeSinceStartup())));
    outCombatTimer -= 1;
    if (outCombatTimer <= 0) {
      // The handle is emptied first because SelfOutCombat stops whatever it holds, which would be
      // this very routine while it is still running.
      combatCountdownRoutine = {};
      SelfOutCombat();
      co_return;
    }
  }
}

// Leaves combat at once, whether the countdown ran out or RespawnEntity asks for it, and takes up
// the restoring that StartCombatOn had stopped.
void EntityBase::SelfOutCombat() {
  // Stopping the countdown here keeps at most one alive: a countdown left over
  // from before a respawn would otherwise end the next combat early.
  StopCoroutine(combatCountdownRoutine);
  combatCountdownRoutine = {};
  outCombatTimer = 0;
  isInCombat = false;
  StartRestore();
}

// The list may hold the same effect more than once: applying it twice makes two entries.
void EntityBase::ApplyEffect(HumanStatus effect) {
  status_effects.push_back(effect);
  if (effect == HumanStatus::Stunt) IsStunt = true;
}

void EntityBase::ClearEffect(HumanStatus effect) {
  // Erases the first match at most; an effect that is not in the list leaves the list unchanged.
  auto it = std::find(status_effects.begin(), status_effects.end(), effect);
  if (it != status_effects.end()) status_effects.erase(it);
  if (effect == HumanStatus::Stunt) IsStunt = false;
}

void EntityBase::ClearAllEffect() {
  status_effects.clear();
  IsStunt = false;
}

// With IsDefaultDamageKnockback set, forceMode and both upward flags are ignored and the sliding
// OldForce is used. An entity with isAntiKnockback drops the push whole.
void EntityBase::DoKnockback(bool IsDefaultDamageKnockback, const engine::Vector3& damageDirection, float force,
                             bool isOnlyUpForce, bool isPlusUpForce, MyForceMode forceMode) {
  if (isAntiKnockback) return;
  if (IsDefaultDamageKnockback) {
    DamageBounce(MyForceMode::OldForce, damageDirection, force, false, false);
  } else {
    DamageBounce(forceMode, damageDirection, force, isOnlyUpForce, isPlusUpForce);
  }
}

void EntityBase::DamageBounce(MyForceMode forceMode, const engine::Vector3& dir, float force, bool isOnlyUpForce,
                              bool isPlusUpForce) {
  // A direction too short to normalise becomes zero, which leaves just the upward share of the
  // impact.
  engine::Vector3 d = dir.Magnitude() > 1e-5f ? dir.Normalized() : engine::Vector3{0, 0, 0};
  // A blow from above is mirrored upward, so the direction does not press the entity into the
  // ground.
  d.y = std::fabs(d.y);
  const engine::Vector3 up{0, 1, 0};
  engine::Vector3 impact;
  if (isOnlyUpForce) {
    impact = up * force / mass;
  } else if (isPlusUpForce) {
    impact = (d + up) * force / mass;
  } else {
    // The force scales the direction but not the fixed upward share. For direction (3, 0, 4),
    // force 10 and mass 2, d is (0.6, 0, 0.8) and the impact (3, 0.5, 4); isPlusUpForce would give
    // (3, 5, 4) and isOnlyUpForce (0, 5, 0).
    impact = (d * force + up) / mass;
  }
  if (GetGameObject().ActiveInHierarchy()) StartCoroutine(DoForceImpact(forceMode, impact));
}

// Moves the entity frame by frame until the motion ends: a parabola on landing, the other modes
// once the impact is down to kImpactEnd. The impact is taken by value because the routine outlives
// the caller's variable.
engine::Routine EntityBase::DoForceImpact(MyForceMode forceMode, engine::Vector3 impact) {
  IsEntityStartFallingAfterForceImpact = false;
  impulse_counter = impulse_stop_time;
  // An enabled agent would steer the position against the character controller's moves. This
  // routine does not switch it on again.
  if (Entity_navmeshAgent) Entity_navmeshAgent->SetEnabled(false);
  if (basicBehavior && basicBehavior->animator) basicBehavior->animator->SetFloat("Speed", 5.0f);
  float fallTime = 0.0f;
  // Starts out pointing up, so the landing test below cannot succeed before a real step downward
  // was made.
  engine::Vector3 lastMotion{0, 1, 0};
  if (auto* enemyMove = dynamic_cast<EnemyMoveBehaviour*>(moveBehaviour.Get())) {
    enemyMove->isOldForceMode = forceMode != MyForceMode::ParabolForce;
  }
  // Every step moves by what the motion covers in the game time since the last
  // step (the first step, at once, by nothing), so the path and its end are the
  // same at every frame length.
  double lastTime = engine::Time::GameTime();
  auto move = [this](const engine::Vector3& motion) {
    if (characterController) characterController->Move(motion);
  };
  while (true) {
    const double now = engine::Time::GameTime();
    const float dt = static_cast<float>(now - lastTime);
    lastTime = now;
    if (forceMode == MyForceMode::ParabolForce) {
      // Being grounded is not enough, since the entity still stands on the ground at launch; the
      // last motion must also have gone down.
      if (basicBehavior && basicBehavior->isGrounded && lastMotion.y < 0.0f) {
        IsEntityStartFallingAfterForceImpact = true;
        co_return;
      }
      const float t0 = fallTime;
      fallTime += dt;
      MoveBehaviour* mb = moveBehaviour.Get();
      const engine::Vector3 gravity = mb ? mb->Gravity_Vector : engine::Vector3{0, -15.0f, 0};
      // The exact ballistic arc between the two times.
      const engine::Vector3 motion = impact * dt + gravity * (0.5f * (fallTime * fallTime - t0 * t0));
      move(motion);
      // A step without game time moves by zero; storing it would wipe out the downward direction
      // the landing test needs.
      if (dt > 0.0f) lastMotion = motion;
    } else {
      const float length = impact.Magnitude();
      if (length <= kImpactEnd) {
        IsEntityStartFallingAfterForceImpact = true;
        co_return;
      }
      if (forceMode == MyForceMode::OldImpulse) {
        // The push lasts impulse_stop_time in total, so the last step is cut to the time left. A
        // step of 1/30 s with enough time left moves by twice the impact.
        const float pushed = std::clamp(std::min(dt, impulse_counter), 0.0f, impulse_stop_time);
        move(impact * (pushed / kImpulseFrame));
        impulse_counter -= dt;
        // A zero impact makes the next pass end through the threshold test above.
        if (impulse_counter <= 0.0f) impact = engine::Vector3{0, 0, 0};
      } else {
        // Exponential slow-down; the slide stops exactly where the impact
        // reaches the end threshold, not at the first frame past it.
        const float toEnd = std::log(length / kImpactEnd) / kForceDecay;
        if (dt >= toEnd) {
          const engine::Vector3 endImpact = impact * (kImpactEnd / length);
          move((impact - endImpact) / kForceDecay);
          impact = endImpact;
        } else {
          const float keep = std::exp(-kForceDecay * dt);
          // The distance is the integral of the shrinking impact over dt, not impact times dt,
          // which would slide further with longer frames.
          move(impact * ((1.0f - keep) / kForceDecay));
          impact = impact * keep;
        }
        // Raised already in the slow tail of the slide, before the routine ends.
        if (impact.Magnitude() < 1.0f) IsEntityStartFallingAfterForceImpact = true;
      }
    }
    co_await engine::WaitForEndOfFrame();
  }
}

// Runs once per life: IsDeath stays set until RespawnEntity clears it. The rewards below are given
// at once, without waiting for the entity to be hidden, and only for a non-player killed by a
// PlayerCharacter.
void EntityBase::EntityDeath(EntityBase* source) {
  if (IsDeath) return;
  IsDeath = true;
  if (moveBehaviour) moveBehaviour->IsCanMove = false;
  if (animator && animator->GetRuntimeAnimatorController()) animator->CrossFadeInFixedTime("Die", 0.2f);
  StartCoroutine(DelayDisableObject());
  if (_healthBar && !IsPlayer) HideHealthBar();
  auto* player = dynamic_cast<PlayerCharacter*>(source);
  if (!player || IsPlayer) return;
  ++player->killCount;
  if (SelectAndLockTarget* lock = player->virtual_cameras.Get()) {
    EntityBase* soft = lock->soft_targeted_entity.Get();
    // Compared by id, so a player who has another entity targeted keeps that target.
    if (soft && soft->Entity_Unique_ID == Entity_Unique_ID) lock->SoftUnlockTarget();
  }
  if (PlayerExpManager* exp = player->playerExpManager.Get()) {
    exp->AddExpToPlayer(GlobalVariables::CalculateEXPReceive(entityExpMin, entityExpMax));
  }
  // The wallet is reached through the quest tracker: without a tracker there is neither gold nor a
  // counted kill, while a missing wallet still lets the kill count.
  if (QuestTracker* quest = player->questTracker.Get()) {
    if (PlayerGoldManager* wallet = quest->player_gold_bag.Get()) {
      wallet->AddPlayerGold(GlobalVariables::CalculateGoldReceive(entityGoldMin, entityGoldMax),
                            GoldChangeReason::kill_enemy);
    }
    quest->EntityKill(Entity_Name);
  }
}

engine::Routine EntityBase::DelayDisableObject() {
  // The entity stays in view during this wait, while the "Die" animation started by EntityDeath
  // can play.
  co_await (IsPlayer ? WFS_HidePlayer : WFS_HideOther);
  ChangeEntityAnimatorController(true, nullptr);
  const bool handToSpawner = !IsPlayer && !isDungeonEnemy;
  const std::string id = Entity_Unique_ID;
  const float delay = IsBoss ? GlobalVariables::delayBossRespawnTime : GlobalVariables::delayRespawnTime;
  engine::Ref<EnemySpawner> spawner = enemySpawner;
  if (IsPlayer) {
    // Only the model is hidden, so the player's object stays active and its routines keep running.
    if (Entity_modelObject) Entity_modelObject->SetActive(false);
  } else {
    // This stops the routines hosted here, this one included once it suspends.
    GetGameObject().SetActive(false);
  }
  // The spawner hosts the respawn delay, since a routine on the object just hidden would be
  // stopped along with it. The player and dungeon enemies are not handed over.
  if (handToSpawner && spawner) spawner->StartCoroutine(spawner->DelaySpawn(id, delay));
}

void EntityBase::ClearEntityRoutines() {
  // Taken out first: a stopped routine forgets its own key, and must not do so
  // in a map that is being walked.
  std::map<std::string, engine::CoroutineHandle> running;
  running.swap(Entity_routines_dict);
  for (auto& [key, handle] : running) {
    if (handle.IsRunning()) StopCoroutine(handle);
  }
}

// A hidden entity's routines are stopped by the engine; their keys would
// otherwise stay and refuse every later damage over time of those attackers.
void EntityBase::OnDisable() { ClearEntityRoutines(); }

// Brings back what DelayDisableObject hid: the model for the player, the whole object for others.
// The object must be active before the steps below, as an inactive one cannot host routines.
void EntityBase::RespawnEntity() {
  ClearEntityRoutines();
  IsDeath = false;
  if (moveBehaviour) moveBehaviour->IsCanMove = true;
  if (IsPlayer) {
    if (Entity_modelObject) Entity_modelObject->SetActive(true);
    if (animator && animator->GetRuntimeAnimatorController()) animator->Play("Idle");
  } else {
    GetGameObject().SetActive(true);
  }
  UpdateCurrentValue();
  _currentHP = entityCurrentMaxHP;
  RedrawHP();
  SelfOutCombat();
  StartRestore();
  temp_respawn_effect_pos = GetTransform().GetPosition() + engine::Vector3{0, 1.1f, 0};
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get()) {
    manager->SpawnRespawnEffect(temp_respawn_effect_pos);
  }
}

// May be called repeatedly while in water: a routine already running is kept, so the damage does
// not double.
void EntityBase::StartWaterDamage() {
  if (IsDeathObject()) return;
  StopRestore();
  if (!waterRoutine.IsRunning()) waterRoutine = StartCoroutine(WaterDamageRoutine());
}

void EntityBase::StopWaterDamage() {
  if (IsDeathObject()) return;
  StopCoroutine(waterRoutine);
  waterRoutine = {};
}

// The first damage falls at once, the next ones on a grid of kWaterTick in game time, so they
// pause with the game. water_damage is added as it stands and must be negative to hurt.
engine::Routine EntityBase::WaterDamageRoutine() {
  double nextTick = engine::Time::GameTime();
  while (true) {
    if (_currentHP <= 0) co_return;
    ChangeCurrentHPByWaterDamage(this, water_damage);
    nextTick += kWaterTick;
    co_await engine::WaitForSeconds(static_cast<float>(std::max(0.0, nextTick - engine::Time::GameTime())));
  }
}

// Unlike ChangeCurrentHP, this starts no combat or knock-back and does not ask for the player as
// source, so enemies lose HP in water too. WaterDamageRoutine passes the entity itself, so an
// enemy's death by water pays no rewards.
bool EntityBase::ChangeCurrentHPByWaterDamage(EntityBase* source, int hp) {
  const bool wasAlive = _currentHP > 0;
  _currentHP = ClampedSum(_currentHP, hp, MaxHP());
  if (hp < 0) EntityDamaged(source, DamageSide::Left);
  return FinishHPChange(source, wasAlive);
}

void EntityBase::BackToPatrol(EnemyBase& enemy) {
  // A heal already pending keeps its original time; calling again does not push it back.
  if (!healAfterPatrolRoutine.IsRunning()) healAfterPatrolRoutine = StartCoroutine(HealAfterPatrol());
  if (enemy.behaviorTree) enemy.behaviorTree->SetVariableValue<bool>("Wander", false);
  enemy.UnholdWeapon();
}

engine::Routine EntityBase::HealAfterPatrol() {
  co_await WFS_HealAfterPatrol;
  // Adding the full maximum and letting the clamp cut it fills the bar from wherever it stands: 30
  // of 100 becomes 130, cut to 100.
  if (_currentHP < MaxHP()) ChangeCurrentHP(this, MaxHP(), false, DamageSide::None, engine::Vector3{0, 0, 0}, 10.0f);
  healAfterPatrolRoutine = {};
}

// Reports a skill hit as an event, with hp passed on sign included. Without a manager, combat_id
// and elapsed_time keep the payload's defaults and the event is still raised.
void EntityBase::RaiseEventCombat(SkillBaseObjectPart* source_damage_skill, EntityBase* source, int hp) {
  if (!combat_skill_event) return;
  EventDataCombatSkill payload;
  payload.damage_amount = hp;
  if (DontDestroyGameManager* manager = DontDestroyGameManager::instance.Get()) {
    payload.combat_id = manager->player_combat_id;
    payload.elapsed_time = manager->elapsed_time;
  }
  payload.source = source ? source->Entity_Unique_ID : std::string();
  payload.destination = Entity_Unique_ID;
  payload.level = _levelCurrent;
  if (source_damage_skill && source_damage_skill->shared_skill_base) {
    payload.type = source_damage_skill->shared_skill_base->GetName();
  }
  combat_skill_event->Raise(payload);
}

}  // namespace game
