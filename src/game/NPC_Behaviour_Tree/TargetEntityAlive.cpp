/*
 * Succeeds while the target exists and is not marked dead, and flags the entity as targeting on
 * each such update.
 */
#include "NPC_Behaviour_Tree/TargetEntityAlive.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus TargetEntityAlive::OnUpdate() {
  const EntityBase* target = entity.Value().Get();
  if (!target || target->IsDeath) return engine::TaskStatus::Failure;
  // The flag is only raised here; a failing check leaves it as it was. Without an entity to mark,
  // the condition still succeeds.
  if (EntityBase* self = TreeTaskHelpers::SelfOrOwner(self_entity, *this)) self->IsTargetingPlayer = true;
  return engine::TaskStatus::Success;
}

void TargetEntityAlive::Register(engine::TaskRegistry& registry) {
  registry.Register<TargetEntityAlive>("TargetEntityAlive")
      .Field("self_entity", &TargetEntityAlive::self_entity)
      .Field("entity", &TargetEntityAlive::entity);
}

}  // namespace game
