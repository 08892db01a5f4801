// Creation, first frame, levels and experience, stat points, derived maxima,
// regeneration and bars. HP changes, combat, knock-back, water, death and
// respawn are in EntityBaseCombat.cpp.
#include "EntityBase.h"
#include "Camera/FixedHeadPos.h"

#include "Human/BasicBehaviour.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Human/HealthBar.h"
#include "Human/ManaBar.h"
#include "Human/MoveBehaviour.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

namespace game {

EntityBase::EntityBase() = default;
EntityBase::~EntityBase() = default;

void EntityBase::Awake() {
  // EntityBase is itself an IAttributeBase, so the search below can end on this very component.
  // The first match in component order wins.
  Entity_transform = &GetTransform();
  for (const auto& c : GetGameObject().Components()) {
    if (dynamic_cast<IAttributeBase*>(c.get())) {
      entityAttributebase = c.get();
      break;
    }
  }
  const size_t children = GetTransform().GetChildCount();
  // The last child serves as the lock icon's position, so adding a child after it moves the icon.
  // The test for zero children also keeps the unsigned index from wrapping.
  LockTargetIconPosition = children > 0 ? GetTransform().GetChild(children - 1) : nullptr;
}

void EntityBase::Start() { EntityFirstFrame(); }

void EntityBase::EntityFirstFrame() {
  if (firstFrameDone_) return;
  // Set before the steps run, so a call that comes back here from EntityStart returns at once and
  // does not reset the stats again.
  firstFrameDone_ = true;
  // Defaults come before EntityStart so that the stats it sets survive. The maxima are derived
  // after it, and the heal amount after the maxima it is computed from.
  SetDefaultStat();
  EntityStart();
  Entity_navmeshAgent = GetGameObject().GetComponent<engine::NavMeshAgent>();
  // A character starts on its normal controller unless something installed another first.
  if (!animatorController && normal_AnimatorController)
    ChangeEntityAnimatorController(false, normal_AnimatorController.Get());
  if (!IsDeathObject()) {
    if (basicBehavior) basicBehavior->SetAnimator(animator.Get());
    if (moveBehaviour) moveBehaviour->MoveBehaviorStart();
  }
  UpdateCurrentValue();
  UpdateRestoreHeal();
  StartRestore();
  EntityStartDone();
  // The defaults left current HP at 1. A player is filled up only after EntityStartDone, so
  // changes that hook makes to the maxima are counted.
  if (IsPlayer) {
    _currentHP = MaxHP();
    _currentMana = MaxMana();
    RedrawHP();
    ChangeCurrentMana(0);
  }
}

// For a non-player the maximum of 1 stands until other code sets it, because UpdateCurrentValue
// does nothing for non-players.
void EntityBase::SetDefaultStat() {
  _levelCurrent = 1;
  _statPointAvailable = 0;
  _sp_Melee = _sp_Defense = _sp_Sword = _sp_Gun = _sp_Fruit = 1;
  _currentHP = 1;
  entityCurrentMaxHP = 1;
}

// The stat screen gets the points actually spent; other callers get them with the _ac_modify
// amount added. A value outside the enum gives 0.
int EntityBase::GetStatPointByAttributeName(AttributeName name, bool isForStatScreen) const {
  switch (name) {
    case AttributeName::Melee:
      return isForStatScreen ? _sp_Melee : SP_Melee();
    case AttributeName::Defense:
      return isForStatScreen ? _sp_Defense : SP_Defense();
    case AttributeName::Sword:
      return isForStatScreen ? _sp_Sword : SP_Sword();
    case AttributeName::Gun:
      return isForStatScreen ? _sp_Gun : SP_Gun();
    case AttributeName::Fruit:
      return isForStatScreen ? _sp_Fruit : SP_Fruit();
  }
  return 0;
}

void EntityBase::UpdateCurrentValue() {
  if (!IsPlayer) return;
  // Single precision on purpose: the saved levels were reached with this curve.
  const float level = static_cast<float>(_levelCurrent);
  // The fraction is cut off: level 1 needs 86 exp, and level 2 needs 93 from about 93.4. With one
  // point in defense and in melee and no modifiers, both maxima are 100.
  entityCurrentNextLevelExp = static_cast<int>(2.0f * std::pow(level, 2.23f) + 84.0f);
  entityCurrentMaxHP = 5 * (_sp_Defense + _defense_ac_modify) + 95;
  entityCurrentMaxMana = 5 * (_sp_Melee + _melee_ac_modify) + 95;
  if (Entity_weaponHolding) Entity_weaponHolding->UpdateCurrentValue();
}

// The fraction is cut off, so a maximum of 103 heals 20 per tick. A maximum below 5 gives 0, which
// RestoreHealthPerSecond ignores.
void EntityBase::UpdateRestoreHeal() { not_player_restore_heal = static_cast<int>(static_cast<float>(MaxHP()) / 5.0f); }

// Spends the gain level by level. A player at level 1 with 0 exp who gains 200 pays 86, then 93,
// and stands at level 3 with 21 exp and 6 more stat points. Zero or negative gains change nothing.
void EntityBase::AddExp(int exp) {
  while (exp > 0) {
    const int total = exp + _expCurrent;
    if (total < entityCurrentNextLevelExp) {
      _expCurrent = total;
      return;
    }
    remain_exp = total - entityCurrentNextLevelExp;
    // A gain that would bring the level to kMaxLevel is not granted: the exp falls to 0 and the
    // rest is dropped.
    if (_levelCurrent + 1 >= kMaxLevel) {
      _expCurrent = 0;
      return;
    }
    _levelCurrent += 1;
    _expCurrent = 0;
    _statPointAvailable += kStatPointPerLevel;
    // Must run before the next pass, because it refreshes the threshold against which the
    // remaining exp is compared.
    EntityLevelUp();
    exp = remain_exp;
  }
}

void EntityBase::EntityLevelUp() {
  IsEntityJustLevelUp = true;
  UpdateCurrentValue();
}

// Takes the point from the available ones and returns the raised value, so the caller must store
// the result or the point is lost. Without an available point the value comes back unchanged.
int EntityBase::AddSP(int attribute_sp_now) {
  if (attribute_sp_now <= kMaxLevel && _statPointAvailable > 0) {
    _statPointAvailable -= 1;
    return attribute_sp_now + 1;
  }
  return attribute_sp_now;
}

void EntityBase::AddStatPointToAttribute(AttributeName attributeName) {
  switch (attributeName) {
    case AttributeName::Melee:
      _sp_Melee = AddSP(_sp_Melee);
      break;
    case AttributeName::Defense:
      _sp_Defense = AddSP(_sp_Defense);
      break;
    case AttributeName::Sword:
      _sp_Sword = AddSP(_sp_Sword);
      break;
    case AttributeName::Gun:
      _sp_Gun = AddSP(_sp_Gun);
      break;
    case AttributeName::Fruit:
      _sp_Fruit = AddSP(_sp_Fruit);
      break;
  }
  UpdateCurrentValue();
  if (Entity_weaponHolding) Entity_weaponHolding->UpdateCurrentValue();
  // Regeneration may have ended at the old maximum; a raised maximum leaves HP or mana below full,
  // so it is started again.
  StartRestore();
  PlayerLogStatBuildEvent();
}

// Writes the HP directly instead of going through ChangeCurrentHP. The result tells whether HP is
// still below the maximum: 95 plus 20 of 100 is held at 100 and gives false.
bool EntityBase::RestoreHealthPerSecond(int health_restore) {
  if (health_restore <= 0) return false;
  _currentHP = std::min(_currentHP + health_restore, MaxHP());
  if (_healthBar) _healthBar->Draw(static_cast<float>(_currentHP), static_cast<float>(MaxHP()));
  return _currentHP < MaxHP();
}

bool EntityBase::RestoreManaPerSecond(int mana_restore) {
  if (mana_restore <= 0) return false;
  _currentMana = std::min(_currentMana + mana_restore, MaxMana());
  if (_manaBar) _manaBar->Draw(static_cast<float>(_currentMana), static_cast<float>(MaxMana()));
  return _currentMana < MaxMana();
}

void EntityBase::StartRestore() {
  // The running check keeps a second routine from doubling the regeneration. An inactive object is
  // skipped, so it needs another call once it is active.
  if (IsDeathObject() || restoreRoutine.IsRunning() || !GetGameObject().ActiveInHierarchy()) return;
  restoreRoutine = StartCoroutine(RestoreRoutine());
}

void EntityBase::StopRestore() {
  if (IsDeathObject()) return;
  StopCoroutine(restoreRoutine);
  restoreRoutine = {};
}

engine::Routine EntityBase::RestoreRoutine() {
  isExit = false;
  // Ticks are placed on a fixed grid from the start, so the count of ticks in a
  // stretch of game time is the same at every frame length.
  double nextTick = engine::Time::GameTime();
  while (true) {
    // The flag set during a tick is acted on one wait later. Until then the handle still counts as
    // running, and StartRestore does nothing.
    if (isExit) {
      restoreRoutine = {};
      co_return;
    }
    if (IsPlayer) {
      // Combat, or water for a fruit eater, ends the routine, but this tick still restores 1 HP
      // and 1 mana.
      if (isInCombat || (InWater && IsFruitEater)) isExit = true;
      RestoreHealthPerSecond(1);
      RestoreManaPerSecond(1);
      isPlayHealthFull = _currentHP >= MaxHP();
      isPlayManaFull = _currentMana >= MaxMana();
      if (isPlayHealthFull && isPlayManaFull) isExit = true;
    } else {
      // Recomputed on each tick, so a changed maximum counts at once. With a maximum of 100, an HP
      // of 50 goes to 70, 90 and 100.
      UpdateRestoreHeal();
      RestoreHealthPerSecond(not_player_restore_heal);
      isExit = _currentHP >= MaxHP();
    }
    nextTick += kRestoreTick;
    // The wait runs to the next grid point, not for a full tick: a tick due at 10.33 that runs at
    // 10.40 waits 0.26. When the routine is behind by more than a tick, the wait is 0 and it
    // catches up.
    co_await engine::WaitForSeconds(static_cast<float>(std::max(0.0, nextTick - engine::Time::GameTime())));
  }
}

void EntityBase::ShowHealthBar() {
  if (_healthBar) _healthBar->GetGameObject().SetActive(true);
}

void EntityBase::HideHealthBar() {
  if (_healthBar) _healthBar->GetGameObject().SetActive(false);
}

void EntityBase::RedrawHP() { ChangeCurrentHP(this, 0, false, DamageSide::None, engine::Vector3{0, 0, 0}, 10.0f); }

void EntityBase::ChangeEntityAnimatorController(bool isBackToNormalController,
                                                CharacterControllerScriptBase* animatorControllerScript) {
  CharacterControllerScriptBase* next = animatorControllerScript;
  // Going back to normal ignores the script that was passed. Controllers are compared by name, and
  // a match returns early without setting the animator again.
  if (isBackToNormalController) {
    if (animatorController && normal_AnimatorController &&
        animatorController->GetName() == normal_AnimatorController->GetName()) {
      return;
    }
    next = normal_AnimatorController.Get();
  }
  animatorController = next;
  // With no next controller the reference is cleared, but the animator keeps the one it was
  // running.
  if (next && animator) animator->SetRuntimeAnimatorController(next->GetAnimatorController());
}

void EntityBase::OnSkillHitboxContact(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                                      int sub_skill_order) {
  skill.SkillCall(this, hit_pos, isEnterCollision, sub_skill_order);
}

void EntityBase::CallSkill(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                           int sub_skill_order) {
  skill.SkillCall(this, hit_pos, isEnterCollision, sub_skill_order);
}

void EntityBase::Describe(engine::TypeBuilder<EntityBase>& type) {
  // SetDefaultStat overwrites the level and stat point members on the first frame, so values set
  // through these fields last only until then; _expCurrent is not among those it resets.
  type.Field("Entity_Name", &EntityBase::Entity_Name)
      .Field("Entity_Unique_ID", &EntityBase::Entity_Unique_ID)
      .Field("_expCurrent", &EntityBase::_expCurrent)
      .Field("_levelCurrent", &EntityBase::_levelCurrent)
      .Field("_statPointAvailable", &EntityBase::_statPointAvailable)
      .Field("_sp_Melee", &EntityBase::_sp_Melee)
      .Field("_sp_Defense", &EntityBase::_sp_Defense)
      .Field("_sp_Sword", &EntityBase::_sp_Sword)
      .Field("_sp_Gun", &EntityBase::_sp_Gun)
      .Field("_sp_Fruit", &EntityBase::_sp_Fruit)
      .Field("mass", &EntityBase::mass)
      .Field("_healthBar", &EntityBase::_healthBar)
      .Field("_manaBar", &EntityBase::_manaBar)
      .Field("characterController", &EntityBase::characterController)
      .Field("animator", &EntityBase::animator)
      .Field("normal_AnimatorController", &EntityBase::normal_AnimatorController)
      .Field("basicBehavior", &EntityBase::basicBehavior)
      .Field("moveBehaviour", &EntityBase::moveBehaviour)
      .Field("fixed_head_pos", &EntityBase::fixed_head_pos)
      .Field("useSkillBehaviour", &EntityBase::useSkillBehaviour)
      .Field("combat_skill_event", &EntityBase::combat_skill_event)
      .Field("isDungeonEnemy", &EntityBase::isDungeonEnemy)
      .Field("IsBoss", &EntityBase::IsBoss)
      .Field("Entity_modelObject", &EntityBase::Entity_modelObject);
}

}  // namespace game
