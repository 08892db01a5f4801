#pragma once
// Drags a hit target toward a goal the calling skill keeps; the target's
// own steering is off meanwhile.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/math/Vector3.h"

namespace game {

class EntityBase;

class CarryingObjectSkill_SO : public SkillTypeBase_SO {
 public:
  // `_multiplier` is the share of the way covered per 1/60 s frame.
  static constexpr float kReferenceFrame = 1.0f / 60.0f;

  void StartCarrying(EntityBase* target) const;
  void DuringCarrying(const engine::Vector3& targetPos, EntityBase* target, float deltaTime, float _multiplier) const;
  void FullEndCarrying(EntityBase* target) const;
};

}  // namespace game
