#pragma once
// Knock-back and pull: forwards to the target's own knock-back with the
// strength, direction and mode the calling skill chooses.

#include "Human/EntityEnums.h"
#include "Skills/SO_SkillType/HardCCBase_SO.h"
#include "engine/math/Vector3.h"

namespace game {

class EntityBase;
class SkillBaseObjectPart;

class KnockbackSkill_SO : public HardCCBase_SO {
 public:
  // Along the skill's aim; ends the skill at once when asked.
  void KnockbackTarget(SkillBaseObjectPart* skill, EntityBase* target, bool isEndSkillAfterKnocback,
                       bool isEnterCollision, float force, bool isOnlyUpForce, bool isPlusUpForce,
                       MyForceMode forceMode) const;
  void KnockbackTarget(EntityBase* target, const engine::Vector3& direction, float force, bool isOnlyUpForce,
                       bool isPlusUpForce, MyForceMode forceMode) const;
  // `direction` points from the target toward the puller.
  void PullTarget(EntityBase* target, const engine::Vector3& direction, float force, bool isOnlyUpForce,
                  bool isPlusUpForce, MyForceMode forceMode) const;
};

}  // namespace game
