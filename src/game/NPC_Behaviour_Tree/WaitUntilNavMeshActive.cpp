/*
 * Looks up the navigation agent once when the task starts, then polls it each update and succeeds
 * as soon as it is active and enabled.
 */
#include "NPC_Behaviour_Tree/WaitUntilNavMeshActive.h"

#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

void WaitUntilNavMeshActive::OnStart() {
  navmesh_agent =
      engine::Ref<engine::NavMeshAgent>(TreeTaskHelpers::AgentOf(TreeTaskHelpers::SelfOrOwner(m_TargetEntity, *this)));
}

engine::TaskStatus WaitUntilNavMeshActive::OnUpdate() {
  const engine::NavMeshAgent* agent = navmesh_agent.Get();
  // A missing agent counts as not ready, so the task never fails: it keeps running, and the lookup
  // is repeated only when the task starts again.
  return agent && agent->IsActiveAndEnabled() ? engine::TaskStatus::Success : engine::TaskStatus::Running;
}

void WaitUntilNavMeshActive::Register(engine::TaskRegistry& registry) {
  registry.Register<WaitUntilNavMeshActive>("WaitUntilNavMeshActive")
      .Field("m_TargetEntity", &WaitUntilNavMeshActive::m_TargetEntity);
}

}  // namespace game
