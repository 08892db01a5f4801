#include "NPC_Behaviour_Tree/DropToGround.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace game {

void DropToGround::OnStart() {
  if (engine::NavMeshAgent* agent = TreeTaskHelpers::AgentOf(TreeTaskHelpers::SelfOrOwner(m_SelfEntity, *this)))
    agent->SetEnabled(false);
}

engine::TaskStatus DropToGround::OnUpdate() {
  EntityBase* self = TreeTaskHelpers::SelfOrOwner(m_SelfEntity, *this);
  engine::NavMeshAgent* agent = TreeTaskHelpers::AgentOf(self);
  engine::CharacterController* controller = self ? self->characterController.Get() : nullptr;
  if (!controller || controller->IsGrounded()) {
    // Without a controller nothing can fall: the agent is not left switched off.
    if (agent) agent->SetEnabled(true);
    return controller ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
  }
  // The exact fall over the frame (the mean of the velocities at its two
  // ends), so 30 and 60 fps pass the same heights at the same times.
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 before = velocity;
  velocity.y += gravity * dt;
  controller->Move((before + velocity) * (0.5f * dt));
  return engine::TaskStatus::Running;
}

void DropToGround::Register(engine::TaskRegistry& registry) {
  registry.Register<DropToGround>("DropToGround")
      .Field("m_SelfEntity", &DropToGround::m_SelfEntity)
      .Field("gravity", &DropToGround::gravity)
      .Field("velocity", &DropToGround::velocity);
}

}  // namespace game
