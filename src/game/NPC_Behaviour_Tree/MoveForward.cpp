/*
 * Pushes the character controller one frame's distance along the entity's facing, then succeeds,
 * so that lasting motion needs repeated runs.
 */
#include "NPC_Behaviour_Tree/MoveForward.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "_Global/GlobalVariables.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace game {

engine::TaskStatus MoveForward::OnUpdate() {
  EntityBase* self = TreeTaskHelpers::SelfOrOwner(m_SelfEntity, *this);
  if (engine::CharacterController* controller = self ? self->characterController.Get() : nullptr) {
    // At speed 3 and a frame time of 0.02 s the step is 0.06 units. A missing entity or controller
    // skips the move but still succeeds.
    controller->Move(self->GetTransform().Forward() * (speed.Value() * GlobalVariables::deltaTime));
  }
  return engine::TaskStatus::Success;
}

void MoveForward::Register(engine::TaskRegistry& registry) {
  registry.Register<MoveForward>("MoveForward")
      .Field("m_SelfEntity", &MoveForward::m_SelfEntity)
      .Field("speed", &MoveForward::speed);
}

}  // namespace game
