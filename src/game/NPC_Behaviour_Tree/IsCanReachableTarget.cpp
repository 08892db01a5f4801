/*
 * Asks the shared reachability check whether the entity's agent can get to the target's present
 * position, and answers anew on each tick.
 */
#include "NPC_Behaviour_Tree/IsCanReachableTarget.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "_Global/GlobalVariables.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"

namespace game {

engine::TaskStatus IsCanReachableTarget::OnUpdate() {
  engine::NavMeshAgent* agent = TreeTaskHelpers::AgentOf(TreeTaskHelpers::SelfOrOwner(self_entity, *this));
  // This comes before the target test, so an entity with no agent, or with one off the mesh,
  // succeeds even when there is no target. Swapping the two would make it fail in that case.
  if (!agent || !agent->IsOnNavMesh()) return engine::TaskStatus::Success;
  const EntityBase* goal = target.Value().Get();
  if (!goal) return engine::TaskStatus::Failure;
  return GlobalVariables::IsDestinationReachable(agent, goal->GetTransform().GetPosition())
             ? engine::TaskStatus::Success
             : engine::TaskStatus::Failure;
}

void IsCanReachableTarget::Register(engine::TaskRegistry& registry) {
  registry.Register<IsCanReachableTarget>("IsCanReachableTarget")
      .Field("self_entity", &IsCanReachableTarget::self_entity)
      .Field("target", &IsCanReachableTarget::target);
}

}  // namespace game
