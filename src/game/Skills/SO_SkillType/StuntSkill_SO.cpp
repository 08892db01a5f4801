/*
 * Sets and clears the stun status on an entity. Each timed stun starts its own routine, which
 * RemoveStunt does not stop.
 */
#include "Skills/SO_SkillType/StuntSkill_SO.h"

#include "EntityBase.h"

namespace game {

void StuntSkill_SO::StuntTarget(float stunt_duration, EntityBase* _target) const {
  if (!_target) return;
  _target->ApplyEffect(HumanStatus::Stunt);
  if (stunt_duration > 0.0f) _target->StartCoroutine(DelayRemoveStunt(stunt_duration, _target));
}

void StuntSkill_SO::RemoveStunt(EntityBase* _target) const {
  if (_target) _target->ClearEffect(HumanStatus::Stunt);
}

engine::Routine StuntSkill_SO::DelayRemoveStunt(float stunt_duration, engine::Ref<EntityBase> _target) const {
  co_await engine::WaitForSeconds(stunt_duration);
  // The target may be destroyed during the wait, so its handle is tested again.
  if (_target) _target->ClearEffect(HumanStatus::Stunt);
}

}  // namespace game
