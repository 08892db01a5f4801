#pragma once
// Base of every island enemy: the entity plus its behaviour tree, its weapon
// pool, its death sound, its respawn and its stats. The enemy's object has a
// fixed child order the start relies on: 0 head anchor, 1 health bar,
// 2 weapon, 3 model.

#include "EntityBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EnemySkillPool;
class SkillBaseObjectPart;
class WeaponObjectPart;

class EnemyBase : public EntityBase {
 public:
  static void Describe(engine::TypeBuilder<EnemyBase>& type);
  static constexpr int kChildHead = 0;
  static constexpr int kChildHealthBar = 1;
  static constexpr int kChildWeapon = 2;
  static constexpr int kChildModel = 3;

  EnemyBase();

  engine::Ref<EnemySkillPool> enemySkillPool;
  engine::Ref<WeaponObjectPart> weapon_object;
  engine::Ref<engine::BehaviorTree> behaviorTree;
  int level_require = 1;
  // The tree's "Wander" variable is looked up by name whenever it is used
  // rather than kept: a tree given a new asset makes new variables.
  static constexpr const char* kWanderVariable = "Wander";
  engine::Ref<SkillBaseObjectPart> _temp_sbop;

  bool IsDeathObject() const override { return false; }
  void EntityDamaged(EntityBase* source, DamageSide damageSide) override;
  void EntityDeath(EntityBase* source) override;
  void RespawnEntity() override;
  void EntityStart() override;

  virtual void ResetWander();
  // Every value lands as given except, each with a warning: an attack speed
  // of 0 or less (the weapon keeps its designed attack times), a max HP of 0
  // or less (the enemy keeps its HP, at full), a negative damage (the weapon
  // keeps its damage), and reward ranges below 0 or upside down (mended).
  virtual void SetEnemyStat(int max_hp, int damage, float attack_speed, int exp_min, int exp_max, int gold_min,
                            int gold_max);
  virtual void HoldWeapon();
  virtual void UnholdWeapon();

 private:
  void WarnMissingChild(int index, const char* what) const;
  // Negative ends become 0 and a high end below the low one becomes the low
  // one, each with a warning naming the range.
  void CheckedRewardRange(const char* what, int& low, int& high) const;
};

}  // namespace game
