/*
 * Holds a character's raw stats, the values derived from them and the routines that change them
 * over time. Spent points and their modifiers feed UpdateCurrentValue, which derives the player's
 * maxima and exp threshold; the accessors add further modifiers, and regeneration and the bars
 * read the result. Set-up goes through EntityFirstFrame, which calls the hooks that subclasses
 * fill in. The state sits in public fields, so code that writes a stat directly must also call
 * UpdateCurrentValue, or the derived values stay old.
 */
#pragma once
// Base of every character and mount: level, experience, stat points, HP and
// mana with their regeneration and bars, combat state, status effects,
// knock-back, water damage, death and respawn. Every change of HP passes
// through ChangeCurrentHP.

#include "EventData/EventData.h"
#include "Human/BasicBehaviour.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Human/HealthBar.h"
#include "Human/ManaBar.h"
#include "Human/MoveBehaviour.h"
#include "Human/UseSkillBehaviour.h"
#include "Human/EntityEnums.h"
#include "IAttributeBase.h"
#include "IEntityBase.h"
#include "ISkillHitboxCollisionEvent.h"
#include "Vorlag/Events/GameEventBaseOf.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class BasicBehaviour;
class CharacterControllerScriptBase;
class DynamicSkill;
class EnemyBase;
class EnemySpawner;
class FixedHeadPos;
class HealthBar;
class ManaBar;
class MoveBehaviour;
class SkillBaseObjectPart;
class SkillRange;
class UseSkillBehaviour;
class WeaponObjectPart;

// Abstract: a concrete type must supply at least IsDeathObject and EntityStart. Other code can
// reach the same object through the three interfaces, whose accessors mostly forward to the public
// fields below.
class EntityBase : public engine::Component,
                   public IAttributeBase,
                   public ISkillHitboxCollisionEvent,
                   public IEntityBase {
 public:
  static void Describe(engine::TypeBuilder<EntityBase>& type);
  static constexpr int kMaxLevel = 2550;
  // AddExp grants these for each level gained, so a gain that crosses two levels adds six.
  static constexpr int kStatPointPerLevel = 3;
  // Seconds between regeneration ticks, so about three ticks fall in one second.
  static constexpr float kRestoreTick = 0.33f;
  static constexpr float kCombatTick = 1.0f;
  static constexpr float kWaterTick = 0.5f;
  static constexpr float kHideDelayPlayer = 0.8f;
  static constexpr float kHideDelayOther = 1.5f;
  static constexpr float kHealAfterPatrolDelay = 15.0f;

  EntityBase();
  ~EntityBase() override;

  std::string Entity_Name;
  // Acts as the entity's identity: IsSameEntity compares it, and running damage routines are keyed
  // by it. Entities that must be told apart need different values.
  std::string Entity_Unique_ID;
  bool IsTargetingPlayer = false;
  float mass = 10.0f;
  engine::Ref<EnemySpawner> enemySpawner;
  engine::Ref<engine::Transform> holdingRoot, holdingChest, holdingLeftHand, holdingRightHand, holdingHead;
  engine::Ref<engine::Transform> left_hand_pos, right_hand_pos;
  std::vector<HumanStatus> status_effects;
  engine::Ref<engine::NavMeshAgent> Entity_navmeshAgent;
  // Ends a player's regeneration only together with IsFruitEater; either flag alone does not stop
  // it.
  bool InWater = false;
  engine::Ref<engine::Component> entityAttributebase;  // the object's IAttributeBase component
  engine::Ref<engine::Transform> Entity_transform;
  // Head point that cameras and some skills aim at.
  engine::Ref<FixedHeadPos> fixed_head_pos;
  engine::Ref<HealthBar> _healthBar;
  engine::Ref<ManaBar> _manaBar;
  engine::Ref<engine::CharacterController> characterController;
  engine::Ref<engine::Animator> animator;
  // The controller in use, empty until one is installed. EntityFirstFrame installs the normal one
  // only if this is still empty, so a controller set earlier is kept.
  engine::Ref<CharacterControllerScriptBase> animatorController;
  engine::Ref<CharacterControllerScriptBase> normal_AnimatorController;
  engine::Ref<BasicBehaviour> basicBehavior;
  engine::Ref<MoveBehaviour> moveBehaviour;
  engine::Ref<UseSkillBehaviour> useSkillBehaviour;
  engine::Ref<SkillBaseObjectPart> Entity_SBOP_Playing;
  engine::Ref<DynamicSkill> Queue_Next_Skill_Play;
  engine::Ref<WeaponObjectPart> Entity_weaponHolding;
  std::map<std::string, engine::CoroutineHandle> effect_routines;
  // Damage-over-time routines running on this entity, keyed by their
  // attacker's Entity_Unique_ID: at most one per attacker.
  std::map<std::string, engine::CoroutineHandle> Entity_routines_dict;
  // Decides how stats behave: a player's maxima come from its stat points and it regains 1 HP and
  // 1 mana per tick, while a non-player's maximum is set from elsewhere and it regains a fifth of
  // its HP.
  bool IsPlayer = false;
  // Starts at 1, not 0, as 0 HP stands for death.
  int _currentHP = 1;
  int _currentMana = 1;
  // Progress within the current level only; it goes back to 0 at each level-up, and the surplus is
  // then added again by AddExp.
  int _expCurrent = 0;
  int _levelCurrent = 0;
  std::map<std::string, int> _masteryWeaponDict;
  int _statPointAvailable = 0;
  // Points spent on each attribute, without modifiers. The SP_ accessors add the matching
  // _ac_modify value, so read these directly only where the bare points are wanted.
  int _sp_Melee = 0;
  int _sp_Defense = 0;
  int _sp_Sword = 0;
  int _sp_Gun = 0;
  int _sp_Fruit = 0;
  // Added to the spent points without touching them. The melee and defense amounts also enter the
  // player's maxima: 2 more in defense raises maximum HP by 10 once UpdateCurrentValue has run.
  int _melee_ac_modify = 0;
  int _defense_ac_modify = 0;
  int _sword_ac_modify = 0;
  int _gun_ac_modify = 0;
  int _fruit_ac_modify = 0;
  bool isJustDamaged = false;
  engine::Ref<EntityBase> entityDamageSource;
  bool isInCombat = false;
  float impulse_counter = 0.0f;
  float impulse_stop_time = 0.2f;
  bool IsStunt = false;
  bool IsEntityStartFallingAfterForceImpact = false;
  bool isAntiKnockback = false;
  engine::Ref<GameEventBaseOf<EventDataCombatSkill>> combat_skill_event;
  int outCombatTime = 4;
  int outCombatTimer = 0;
  // What is left of a gain after a level is paid for. AddExp feeds it into its next pass, and the
  // last value stays here afterwards.
  int remain_exp = 0;
  engine::Ref<engine::Transform> LockTargetIconPosition;
  // Taken from MaxHP, so it is only as fresh as the last UpdateRestoreHeal; the regeneration
  // routine calls that on every non-player tick.
  int not_player_restore_heal = 0;
  bool IsDeath = false;
  bool isDungeonEnemy = false;
  bool IsBoss = false;
  engine::Ref<engine::GameObject> Entity_modelObject;
  // The ground marker of a skill's reach that boss skills show.
  engine::Ref<SkillRange> Entity_skillRange;
  engine::Vector3 temp_respawn_effect_pos{0, 0, 0};
  // Asks the regeneration routine to end. The routine clears it when it starts and reads it at the
  // top of each pass. A non-player's tick assigns it anew, so there a value set from outside may
  // be overwritten before it is read.
  bool isExit = false;
  // Written by a player's regeneration ticks, so between ticks, or with the routine stopped, these
  // two can lag behind the real HP and mana.
  bool isPlayHealthFull = false;
  bool isPlayManaFull = false;
  bool IsFruitEater = false;
  bool IsNocolliderWithSkill = false;
  int water_damage = -1;
  // Exp needed to leave the current level. UpdateCurrentValue sets it for players, and it has to
  // be right before AddExp compares a gain with it.
  int entityCurrentNextLevelExp = 0;
  // The maximum before its own modifier. Use MaxHP for the effective limit: a base of 100 with a
  // modifier of 20 gives 120.
  int entityCurrentMaxHP = 0;
  // UpdateCurrentValue rewrites the base but leaves this alone, so the amount survives level-ups
  // and spent points.
  int entityCurrentMaxHP_ac_modify = 0;
  int entityCurrentMaxMana = 0;
  int entityCurrentMaxMana_ac_modify = 0;
  int entityExpMin = 0;
  int entityExpMax = 0;
  int entityGoldMin = 0;
  int entityGoldMax = 0;
  // Raised by EntityLevelUp and not lowered by it, so whoever reacts to the level-up has to reset
  // it.
  bool IsEntityJustLevelUp = false;

  // IAttributeBase
  int ExpCurrent() const override { return _expCurrent; }
  int LevelCurrent() const override { return _levelCurrent; }
  int ExpNextLevel() const override { return entityCurrentNextLevelExp; }
  int MaxLevel() const override { return kMaxLevel; }
  int StatPointPerLevel() const override { return kStatPointPerLevel; }
  const std::map<std::string, int>& MasteryWeaponDict() const override { return _masteryWeaponDict; }
  int StatPointAvailable() const override { return _statPointAvailable; }
  // These five add the modifier at the moment of the call, so a changed modifier shows here at
  // once, while the maxima wait for UpdateCurrentValue.
  int SP_Melee() const override { return _sp_Melee + _melee_ac_modify; }
  int SP_Defense() const override { return _sp_Defense + _defense_ac_modify; }
  int SP_Sword() const override { return _sp_Sword + _sword_ac_modify; }
  int SP_Gun() const override { return _sp_Gun + _gun_ac_modify; }
  int SP_Fruit() const override { return _sp_Fruit + _fruit_ac_modify; }
  HealthBar* GetHealthBar() const override { return _healthBar.Get(); }
  ManaBar* GetManaBar() const override { return _manaBar.Get(); }
  // The effective limit: regeneration clamps to it and the health bar is drawn against it.
  int MaxHP() const override { return entityCurrentMaxHP + entityCurrentMaxHP_ac_modify; }
  int CurrentHP() const override { return _currentHP; }
  int MaxMana() const override { return entityCurrentMaxMana + entityCurrentMaxMana_ac_modify; }
  int CurrentMana() const override { return _currentMana; }
  int GetStatPointByAttributeName(AttributeName name, bool isForStatScreen) const override;
  // True only when this hit took a living entity to 0 HP: a corpse is never killed twice.
  bool ChangeCurrentHP(EntityBase* source, int hp, bool IsDefaultDamageKnockback, DamageSide damageSide,
                       const engine::Vector3& damageDirection, float default_force) override;
  void ChangeCurrentMana(int mana) override;
  void AddExp(int exp) override;
  void AddStatPointToAttribute(AttributeName attributeName) override;
  bool RestoreHealthPerSecond(int health_restore) override;
  bool RestoreManaPerSecond(int mana_restore) override;

  // ISkillHitboxCollisionEvent
  void OnSkillHitboxContact(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                            int sub_skill_order) override;
  void CallSkill(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;

  // IEntityBase
  float Entity_mass() const override { return mass; }
  engine::CharacterController* Entity_characterController() const override { return characterController.Get(); }
  engine::Animator* Entity_animator() const override { return animator.Get(); }
  BasicBehaviour* Entity_basicBehavior() const override { return basicBehavior.Get(); }
  MoveBehaviour* Entity_moveBehaviour() const override { return moveBehaviour.Get(); }
  UseSkillBehaviour* Entity_useSkillBehaviour() const override { return useSkillBehaviour.Get(); }

  // Own virtual operations.
  virtual bool IsDeathObject() const = 0;
  virtual void EntityInWater() {}
  virtual void EntityOutWater() {}
  virtual void DoKnockback(bool IsDefaultDamageKnockback, const engine::Vector3& damageDirection, float force,
                           bool isOnlyUpForce, bool isPlusUpForce, MyForceMode forceMode);
  virtual void EntityDamaged(EntityBase* source, DamageSide damageSide);
  virtual void SelfInCombat();
  virtual void SelfOutCombat();
  virtual void PlayerLogStatBuildEvent() {}
  virtual void LockedTarget() { ShowHealthBar(); }
  virtual void UnlockTarget() { HideHealthBar(); }
  virtual void EntityDeath(EntityBase* source);
  virtual void RespawnEntity();
  // Runs after the default stats are set and before the maxima are derived, which makes it the
  // place to load or assign level and stat points.
  virtual void EntityStart() = 0;
  // Runs once the maxima exist and StartRestore has been called, but before a player's HP and mana
  // are filled, so a maximum changed here still counts for the fill.
  virtual void EntityStartDone() {}
  virtual void ChangeEntityAnimatorController(bool isBackToNormalController,
                                              CharacterControllerScriptBase* animatorControllerScript);
  // An override must still refresh the derived values, or AddExp would compare the remaining exp
  // with the old level's threshold.
  virtual void EntityLevelUp();
  virtual void BackToPatrol(EnemyBase& enemy);

  // Read-only views.
  bool GetIsJustDamaged() const { return isJustDamaged; }
  void SetIsJustDamaged(bool value) { isJustDamaged = value; }
  EntityBase* GetEntityDamageSource() const { return entityDamageSource.Get(); }
  void SetEntityDamageSource(EntityBase* value) { entityDamageSource = value; }
  // Casts across from the component found in Awake, and gives null when none is set.
  IAttributeBase* Entity_attributeBase() const { return dynamic_cast<IAttributeBase*>(entityAttributebase.Get()); }
  CharacterControllerScriptBase* Entity_animatorController() const { return animatorController.Get(); }
  // Compares ids and not addresses, so two objects with the same id count as one entity. A null
  // argument gives false.
  bool IsSameEntity(const EntityBase* other) const { return other && other->Entity_Unique_ID == Entity_Unique_ID; }

  // The first-frame set-up, at most once. Start runs it; whoever sets an
  // entity's stats calls it first, so stats never land before the set-up that
  // would reset them, whatever order the scene's first frames run in.
  void EntityFirstFrame();
  // Already true while the set-up is still running, because the flag is raised before its first
  // step.
  bool HasRunFirstFrame() const { return firstFrameDone_; }

  // Only returns the raised value; AddStatPointToAttribute stores it and refreshes what depends on
  // it.
  int AddSP(int attribute_sp_now);
  // Call after a change to the level, to spent points or to their modifiers. It has no effect on a
  // non-player.
  void UpdateCurrentValue();
  // HP a non-player regains per tick: a fifth of its maximum. Recomputed
  // whenever the maximum is redrawn, so stats set after the first frame count.
  void UpdateRestoreHeal();
  void SetDefaultStat();
  // May be called freely after anything that could leave HP or mana below full, since a routine
  // that is already running is left alone.
  void StartRestore();
  void StopRestore();
  void ShowHealthBar();
  void HideHealthBar();
  // The standard clamp-and-redraw after a maximum changed: a 0 HP change from itself.
  void RedrawHP();

  // Combat.
  void SourceInCombat(EntityBase& source);
  bool IsCombatCountdownRunning() const { return combatCountdownRoutine.IsRunning(); }
  void ApplyEffect(HumanStatus effect);
  void ClearEffect(HumanStatus effect);
  void ClearAllEffect();
  void DamageBounce(MyForceMode forceMode, const engine::Vector3& dir, float force, bool isOnlyUpForce,
                    bool isPlusUpForce);
  // The impact is taken by value because a coroutine can outlive the caller's statement, and a
  // reference to a temporary would then dangle.
  engine::Routine DoForceImpact(MyForceMode forceMode, engine::Vector3 damageBounceImpact);
  engine::Routine DelayDisableObject();
  void StartWaterDamage();
  void StopWaterDamage();
  bool IsWaterDamageRunning() const { return waterRoutine.IsRunning(); }
  bool ChangeCurrentHPByWaterDamage(EntityBase* source, int hp);
  void RaiseEventCombat(SkillBaseObjectPart* source_damage_skill, EntityBase* source, int hp);
  bool IsHealAfterPatrolPending() const { return healAfterPatrolRoutine.IsRunning(); }

  // Stops every damage-over-time routine on this entity and forgets its keys,
  // so a later hit of the same attacker starts a fresh one.
  void ClearEntityRoutines();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 protected:
  // Empty when no regeneration runs. The routine clears it just before finishing and StopRestore
  // does so after stopping it, so IsRunning reliably tells StartRestore whether to begin.
  engine::CoroutineHandle restoreRoutine;
  engine::CoroutineHandle combatCountdownRoutine;
  engine::CoroutineHandle waterRoutine;
  engine::CoroutineHandle healAfterPatrolRoutine;

 private:
  // Start this only through StartRestore, which keeps the handle; a routine started otherwise
  // could not be stopped by StopRestore and could run beside another.
  engine::Routine RestoreRoutine();
  engine::Routine CombatCountdown();
  engine::Routine WaterDamageRoutine();
  engine::Routine HealAfterPatrol();
  void StartCombatOn(EntityBase& entity);
  // Ends what HP changes share: no draw for inanimate entities, death on the move to 0.
  bool FinishHPChange(EntityBase* source, bool wasAlive);

  engine::WaitForSeconds WFS_HidePlayer{kHideDelayPlayer};
  engine::WaitForSeconds WFS_HideOther{kHideDelayOther};
  engine::WaitForSeconds WFS_HealAfterPatrol{kHealAfterPatrolDelay};
  // Never lowered by EntityFirstFrame, so a second call cannot bring back the default stats.
  bool firstFrameDone_ = false;
};

}  // namespace game
