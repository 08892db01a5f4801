/*
 * Succeeds when the positions of two entities lie closer together than a fixed distance.
 */
#include "NPC_Behaviour_Tree/TargetOnHead.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus TargetOnHead::OnUpdate() {
  const EntityBase* self = TreeTaskHelpers::SelfOrOwner(self_entity, *this);
  const EntityBase* target = target_entity.Value().Get();
  // Either side missing counts as failure, and `difference` then keeps its last value.
  if (!self || !target) return engine::TaskStatus::Failure;
  // The length covers all three axes and has no sign, so height counts as much as sideways
  // distance. A target exactly at the limit fails.
  difference = target->GetTransform().GetPosition() - self->GetTransform().GetPosition();
  return difference.Magnitude() < kOnHeadDistance ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

void TargetOnHead::Register(engine::TaskRegistry& registry) {
  registry.Register<TargetOnHead>("TargetOnHead")
      .Field("self_entity", &TargetOnHead::self_entity)
      .Field("target_entity", &TargetOnHead::target_entity);
}

}  // namespace game
