/*
 * Connects an enemy to the parts on its child objects and carries it through damage, death and
 * respawn. EntityStart resolves the references the other methods use; a part it finds replaces the
 * reference already held, and a failed lookup leaves that one in place. EntityDeath stops the
 * playing skill and the behaviour tree before it hands over to EntityBase, and RespawnEntity
 * switches the navigation agent back on. SetEnemyStat checks its numbers before they reach the
 * enemy and its weapon.
 */
#include "Human/Enemy/EnemyBase.h"

#include "Camera/FixedHeadPos.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/HealthBar.h"
#include "Human/MoveBehaviour.h"
#include "Human/UseSkillBehaviour.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Sound/EnemySoundController.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <string>

namespace game {

void EnemyBase::Describe(engine::TypeBuilder<EnemyBase>& type) {
  type.Base<EntityBase>()
      .Field("enemySpawner", &EnemyBase::enemySpawner)
      .Field("enemySkillPool", &EnemyBase::enemySkillPool)
      .Field("weapon_object", &EnemyBase::weapon_object)
      .Field("behaviorTree", &EnemyBase::behaviorTree)
      .Field("level_require", &EnemyBase::level_require)
      .AtLeast(0.0);
}

EnemyBase::EnemyBase() { level_require = 1; }

void EnemyBase::WarnMissingChild(int index, const char* what) const {
  engine::Log::Warning("{}: EnemyBase: child {} carries no {}; that part of the enemy is left unset",
                       GetGameObject().GetName(), index, what);
}

void EnemyBase::EntityStart() {
  IsPlayer = false;
  engine::Transform& self = GetTransform();
  engine::Transform* head = self.GetChild(kChildHead);
  engine::Transform* bar = self.GetChild(kChildHealthBar);
  engine::Transform* weapon = self.GetChild(kChildWeapon);
  engine::Transform* model = self.GetChild(kChildModel);

  if (model) Entity_modelObject = &model->GetGameObject();
  // A missing child and a child without the component end the same way: the result is null and the
  // earlier reference stays. The warning is for the case where there is no earlier reference
  // either.
  if (FixedHeadPos* anchor = head ? head->GetGameObject().GetComponent<FixedHeadPos>() : nullptr) {
    fixed_head_pos = anchor;
  } else if (!fixed_head_pos) {
    WarnMissingChild(kChildHead, "FixedHeadPos");
  }
  Entity_transform = &self;
  if (HealthBar* found = bar ? bar->GetGameObject().GetComponent<HealthBar>() : nullptr) {
    _healthBar = found;
  } else if (!_healthBar) {
    WarnMissingChild(kChildHealthBar, "HealthBar");
  }
  engine::GameObject& object = GetGameObject();
  // These follow the same keep-what-was-there rule as the children, but an absent component is not
  // logged.
  if (auto* found = object.GetComponent<engine::CharacterController>()) characterController = found;
  if (auto* found = object.GetComponent<engine::Animator>()) animator = found;
  if (auto* found = object.GetComponent<BasicBehaviour>()) basicBehavior = found;
  if (auto* found = object.GetComponent<MoveBehaviour>()) moveBehaviour = found;
  if (auto* found = object.GetComponent<UseSkillBehaviour>()) useSkillBehaviour = found;
  if (auto* found = object.GetComponent<EnemySkillPool>()) enemySkillPool = found;
  // EnemySkillPool::Start assigns weapon_object too, from its enemy_weapon, so whichever of the
  // two runs last decides the weapon.
  if (WeaponObjectPart* found = weapon ? weapon->GetGameObject().GetComponent<WeaponObjectPart>() : nullptr) {
    weapon_object = found;
  } else if (!weapon_object) {
    WarnMissingChild(kChildWeapon, "WeaponObjectPart");
  }
  if (auto* found = object.GetComponent<engine::BehaviorTree>()) behaviorTree = found;
  // A respawned enemy's tree starts again with its designed values.
  if (behaviorTree) behaviorTree->resetValuesOnRestart = true;
  // The level is drawn once, at start; SetEnemyStat does not redraw it.
  if (_healthBar) _healthBar->DrawEnemyLevel(std::to_string(level_require));
  HideHealthBar();
}

void EnemyBase::EntityDamaged(EntityBase* source, DamageSide damageSide) {
  ShowHealthBar();
  EntityBase::EntityDamaged(source, damageSide);
}

void EnemyBase::EntityDeath(EntityBase* source) {
  // Once IsDeath is set, a further call ends here, so the skill is not cancelled and the death
  // sound not played a second time.
  if (IsDeath) return;
  if (SkillBaseObjectPart* playing = Entity_SBOP_Playing.Get()) playing->CancelOrDoneSkill();
  // For a dungeon enemy this step is left out: its wander variable, isJustDamaged and its held
  // weapon are not reset here.
  if (!isDungeonEnemy) ResetWander();
  if (behaviorTree) behaviorTree->DisableBehavior();
  if (EnemySpawner* spawner = enemySpawner.Get()) {
    if (EnemySoundController* sounds = spawner->enemySoundController.Get()) {
      sounds->PlayDieSound(Entity_Name, GetTransform().GetPosition());
    }
  }
  EntityBase::EntityDeath(source);
}

void EnemyBase::RespawnEntity() {
  IsNocolliderWithSkill = false;
  EntityBase::RespawnEntity();
  // EnemySpawner::Respawn moves the transform before it calls this, so an agent that was off comes
  // on at the spawn point and not where the enemy fell.
  if (Entity_navmeshAgent) Entity_navmeshAgent->SetEnabled(true);
  // Only a boss with a weapon has its skill cooldowns cleared; for other enemies this method
  // leaves the timers as they stand.
  if (!IsBoss || !weapon_object) return;
  for (const engine::Ref<SkillBaseObjectPart>& skill : weapon_object->Weapon_Skill_SKOP_List) {
    if (skill) skill->cooldown_timer = 0.0f;
  }
}

// Runs at death outside dungeons and again from EnemySpawner::Respawn, so it has to work when the
// weapon is already put away.
void EnemyBase::ResetWander() {
  if (behaviorTree) behaviorTree->SetVariableValue<bool>(kWanderVariable, false);
  isJustDamaged = false;
  UnholdWeapon();
}

void EnemyBase::CheckedRewardRange(const char* what, int& low, int& high) const {
  if (low < 0 || high < 0) {
    engine::Log::Warning("{}: EnemyBase: {} range {}..{} is below 0; taken as {}..{}", GetGameObject().GetName(), what,
                         low, high, std::max(low, 0), std::max(high, 0));
    low = std::max(low, 0);
    high = std::max(high, 0);
  }
  if (high < low) {
    engine::Log::Warning("{}: EnemyBase: {} range {}..{} is upside down; a kill gives {}", GetGameObject().GetName(),
                         what, low, high, low);
    high = low;
  }
}

void EnemyBase::SetEnemyStat(int max_hp, int damage, float attack_speed, int exp_min, int exp_max, int gold_min,
                             int gold_max) {
  // An enemy started with no HP could never die; one with negative damage
  // would heal whoever it hits; a negative reward would take from the wallet.
  if (max_hp > 0) {
    entityCurrentMaxHP = max_hp;
    _currentHP = max_hp;
  } else {
    engine::Log::Warning("{}: EnemyBase: max HP {} is not above 0; the enemy keeps its HP of {}",
                         GetGameObject().GetName(), max_hp, MaxHP());
    _currentHP = MaxHP();
  }
  // The ranges are mended by reference, so the values stored below are the corrected ones.
  CheckedRewardRange("experience", exp_min, exp_max);
  CheckedRewardRange("gold", gold_min, gold_max);
  entityExpMin = exp_min;
  entityExpMax = exp_max;
  entityGoldMin = gold_min;
  entityGoldMax = gold_max;
  Entity_weaponHolding = weapon_object;
  if (WeaponObjectPart* weapon = weapon_object.Get()) {
    if (damage >= 0) {
      weapon->SetEnemyWeaponDamage(damage);
    } else {
      engine::Log::Warning("{}: EnemyBase: damage {} is below 0; the weapon keeps its damage of {}",
                           GetGameObject().GetName(), damage, weapon->weaponCurrentDamage);
    }
    // Written as a negated comparison so that NaN also ends up in the warning branch.
    if (!(attack_speed > 0.0f)) {
      engine::Log::Warning("{}: EnemyBase: attack speed {} is not above 0; the weapon keeps its designed attack times",
                           GetGameObject().GetName(), attack_speed);
    } else if (WeaponBase* definition = weapon->weaponBase.Get()) {
      // Damage goes to the weapon object, but the attack time goes to its definition, so whatever
      // else uses the same definition sees it too.
      definition->SetNormalAttackAnimationFullEndTime(GlobalVariables::AttackSpeedToAnimationSpeed(attack_speed));
    }
  }
  // The HP was written directly above; a change of 0 then goes through the common HP path without
  // adding or taking any.
  ChangeCurrentHP(this, 0, false, DamageSide::None, engine::Vector3{0, 0, 0}, 10.0f);
}

void EnemyBase::HoldWeapon() {
  EnemySkillPool* pool = enemySkillPool.Get();
  WeaponObjectPart* weapon = weapon_object.Get();
  // The definition comes from the pool's main weapon, the object acted on from weapon_object;
  // EnemySkillPool::Start makes them the same weapon. If either is missing, nothing is held.
  if (!pool || !pool->enemy_weapon || !weapon || !pool->enemy_weapon->weaponBase) return;
  pool->enemy_weapon->weaponBase->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, WeaponButtons{}, false, -1.0f);
}

void EnemyBase::UnholdWeapon() {
  EnemySkillPool* pool = enemySkillPool.Get();
  WeaponObjectPart* weapon = weapon_object.Get();
  if (!pool || !pool->enemy_weapon || !weapon || !pool->enemy_weapon->weaponBase) {
    // With no definition to do the work, the held reference is at least cleared, so the enemy does
    // not go on naming a weapon as held.
    Entity_weaponHolding = nullptr;
    return;
  }
  pool->enemy_weapon->weaponBase->UnholdWeapon(*weapon, WeaponButtons{}, false, -1.0f);
}

}  // namespace game
