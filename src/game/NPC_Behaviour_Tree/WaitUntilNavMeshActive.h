#pragma once
// Action: holds the tree until the entity's navigation agent is enabled again
// (after a knock-back or a fall).

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
class TaskRegistry;
}  // namespace engine

namespace game {

class WaitUntilNavMeshActive : public engine::Action {
 public:
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_TargetEntity;
  engine::Ref<engine::NavMeshAgent> navmesh_agent;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
