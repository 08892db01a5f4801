#pragma once
// Base of every enemy. Going back to patrol reaches its tree and its weapon
// through here; stats, senses, weapons and the enemy's overrides join it with
// the enemies' own code.

#include "EntityBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Ref.h"

namespace game {

class EnemySkillPool;
class WeaponObjectPart;

class EnemyBase : public EntityBase {
 public:
  engine::Ref<engine::BehaviorTree> behaviorTree;
  engine::Ref<EnemySkillPool> enemySkillPool;
  engine::Ref<WeaponObjectPart> weapon_object;

  bool IsDeathObject() const override { return false; }
  void EntityStart() override {}
  virtual void HoldWeapon() {}
  virtual void UnholdWeapon() {}
};

}  // namespace game
