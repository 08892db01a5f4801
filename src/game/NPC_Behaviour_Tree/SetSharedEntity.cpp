/*
 * Assigns the value of one shared entity variable to another and succeeds within a single update.
 */
#include "NPC_Behaviour_Tree/SetSharedEntity.h"

#include "EntityBase.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

engine::TaskStatus SetSharedEntity::OnUpdate() {
  // No test comes before the copy, so an empty value clears the variable and the tree still sees
  // success.
  targetVariable = targetValue.Value();
  return engine::TaskStatus::Success;
}

void SetSharedEntity::Register(engine::TaskRegistry& registry) {
  registry.Register<SetSharedEntity>("SetSharedEntity")
      .Field("targetValue", &SetSharedEntity::targetValue)
      .Field("targetVariable", &SetSharedEntity::targetVariable)
      .Field("valueCanBeNull", &SetSharedEntity::valueCanBeNull);
}

}  // namespace game
