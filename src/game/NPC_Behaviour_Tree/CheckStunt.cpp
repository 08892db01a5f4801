/*
 * Reads the entity's stun flag afresh on each tick and turns it into running or failure.
 */
#include "NPC_Behaviour_Tree/CheckStunt.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus CheckStunt::OnUpdate() {
  EntityBase* self = TreeTaskHelpers::SelfOrOwner(self_entity, *this);
  // With no entity there is nothing to wait for, so the tree is not held.
  return self && self->IsStunt ? engine::TaskStatus::Running : engine::TaskStatus::Failure;
}

void CheckStunt::Register(engine::TaskRegistry& registry) {
  registry.Register<CheckStunt>("CheckStunt").Field("self_entity", &CheckStunt::self_entity);
}

}  // namespace game
