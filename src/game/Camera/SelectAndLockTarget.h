#pragma once
// The target-lock hub. A killed enemy that is the soft target is let go; the
// lock rules, icons and combat cameras join it with the cameras' own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EntityBase;

class SelectAndLockTarget : public engine::Component {
 public:
  engine::Ref<EntityBase> soft_targeted_entity;
  engine::Ref<EntityBase> targeted_entity;

  virtual void SoftUnlockTarget() { soft_targeted_entity = {}; }
};

}  // namespace game
