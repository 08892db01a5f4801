/*
 * Turns the navigation agent's velocity into one of two Speed values on each tick, using an agent
 * and an animator that OnStart looks up once for the whole run.
 */
#include "NPC_Behaviour_Tree/ChangeParamSpeedByAgent.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

void ChangeParamSpeedByAgent::OnStart() {
  EntityBase* entity = TreeTaskHelpers::SelfOrOwner(m_TargetEntity, *this);
  navmesh_agent = engine::Ref<engine::NavMeshAgent>(TreeTaskHelpers::AgentOf(entity));
  self_animator = entity ? entity->animator : engine::Ref<engine::Animator>();
}

engine::TaskStatus ChangeParamSpeedByAgent::OnUpdate() {
  engine::NavMeshAgent* agent = navmesh_agent.Get();
  // Without an agent the task fails and leaves the Speed value as it was.
  if (!agent) return engine::TaskStatus::Failure;
  // Exactly 0.5 counts as moving, 0.49 does not. The negated test also sends a NaN velocity to
  // running.
  const bool moving = !(agent->Velocity().Magnitude() < kMovingVelocity);
  TreeTaskHelpers::SetSpeed(self_animator.Get(), moving ? TreeTaskHelpers::kSpeedRun : TreeTaskHelpers::kSpeedStand);
  return engine::TaskStatus::Success;
}

void ChangeParamSpeedByAgent::Register(engine::TaskRegistry& registry) {
  registry.Register<ChangeParamSpeedByAgent>("ChangeParamSpeedByAgent")
      .Field("m_TargetEntity", &ChangeParamSpeedByAgent::m_TargetEntity);
}

}  // namespace game
