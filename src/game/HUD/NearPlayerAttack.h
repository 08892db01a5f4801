#pragma once
// The attack button's auto-targeting, as far as the lock button asks it. The
// class grows with the attack input's own code.

#include "engine/core/Component.h"

namespace game {

class EntityBase;

class NearPlayerAttack : public engine::Component {
 public:
  EntityBase* GetTarget(float custom_near_range) {
    (void)custom_near_range;
    return nullptr;
  }
};

}  // namespace game
