#pragma once
// Stun: a status entry on the target, removed by the skill or, with a
// positive duration, by a routine on the target after that much game time.

#include "Skills/SO_SkillType/HardCCBase_SO.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class EntityBase;

class StuntSkill_SO : public HardCCBase_SO {
 public:
  void StuntTarget(float stunt_duration, EntityBase* _target) const;
  void RemoveStunt(EntityBase* _target) const;
  engine::Routine DelayRemoveStunt(float stunt_duration, engine::Ref<EntityBase> _target) const;
};

}  // namespace game
