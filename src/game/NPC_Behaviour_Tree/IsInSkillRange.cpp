/*
 * Compares the distance between two entities with the range of the skill that another task has put
 * into returnNextSBOP.
 */
#include "NPC_Behaviour_Tree/IsInSkillRange.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus IsInSkillRange::OnUpdate() {
  const EntityBase* self = TreeTaskHelpers::SelfOrOwner(selfEntity, *this);
  const EntityBase* target = target_entity.Value().Get();
  const SkillBaseObjectPart* skill = returnNextSBOP.Value().Get();
  // The owner can stand in for a missing self, but target and skill have no substitute, so without
  // either the task fails.
  if (!self || !target || !skill) return engine::TaskStatus::Failure;
  // A target 3 units ahead and 4 above is 5 away: inside a range of 5, outside one of 4.9.
  const float distance =
      engine::Vector3::Distance(self->GetTransform().GetPosition(), target->GetTransform().GetPosition());
  return distance <= skill->SkillRange() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

void IsInSkillRange::Register(engine::TaskRegistry& registry) {
  registry.Register<IsInSkillRange>("IsInSkillRange")
      .Field("selfEntity", &IsInSkillRange::selfEntity)
      .Field("target_entity", &IsInSkillRange::target_entity)
      .Field("returnNextSBOP", &IsInSkillRange::returnNextSBOP);
}

}  // namespace game
