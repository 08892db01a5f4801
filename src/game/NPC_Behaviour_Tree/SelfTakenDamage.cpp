/*
 * Consumes a fresh hit recorded on the entity, and otherwise lets a shared flag decide between
 * success and failure.
 */
#include "NPC_Behaviour_Tree/SelfTakenDamage.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus SelfTakenDamage::OnUpdate() {
  EntityBase* self = TreeTaskHelpers::SelfOrOwner(selfEntity, *this);
  if (self && self->isJustDamaged) {
    returnedSourceDamage = self->entityDamageSource;
    // The source is copied out above before it is emptied here. Clearing the flag makes one hit
    // count once, so another task polling the same entity afterwards does not see it.
    self->isJustDamaged = false;
    self->entityDamageSource = engine::Ref<EntityBase>();
    IsDoneRunningSelfTakenDamage = false;
    return engine::TaskStatus::Success;
  }
  // The flag defaults to true, so an entity that was never hit fails here.
  return IsDoneRunningSelfTakenDamage.Value() ? engine::TaskStatus::Failure : engine::TaskStatus::Success;
}

void SelfTakenDamage::Register(engine::TaskRegistry& registry) {
  registry.Register<SelfTakenDamage>("SelfTakenDamage")
      .Field("selfEntity", &SelfTakenDamage::selfEntity)
      .Field("returnedSourceDamage", &SelfTakenDamage::returnedSourceDamage)
      .Field("IsDoneRunningSelfTakenDamage", &SelfTakenDamage::IsDoneRunningSelfTakenDamage);
}

}  // namespace game
