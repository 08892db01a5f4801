#pragma once
// The target-lock hub. A killed enemy that is the soft target is let go; the
// lock rules, icons and combat cameras join it with the cameras' own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class EntityBase;

class SelectAndLockTarget : public engine::Component {
 public:
  engine::Ref<EntityBase> soft_targeted_entity;
  engine::Ref<EntityBase> targeted_entity;
  // Entities whose health bar was shown during the fight; hidden after it.
  std::vector<engine::Ref<EntityBase>> heathbarActivedList;

  virtual void SoftUnlockTarget() { soft_targeted_entity = {}; }
  // Marks the attack button's target.
  virtual void SoftLockTarget(EntityBase* target) { soft_targeted_entity = target; }
  // Re-aims the hard lock through the other combat camera.
  virtual void Slow_SyncCombatgroupRotation() {}
};

}  // namespace game
