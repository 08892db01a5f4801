#pragma once
// Action: the "Speed" switch follows the navigation agent: 0 when it moves
// slower than 0.5, else 5.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
class TaskRegistry;
}  // namespace engine

namespace game {

class ChangeParamSpeedByAgent : public engine::Action {
 public:
  static constexpr float kMovingVelocity = 0.5f;
  static void Register(engine::TaskRegistry& registry);
  SharedEntityBase m_TargetEntity;
  engine::Ref<engine::NavMeshAgent> navmesh_agent;
  engine::Ref<engine::Animator> self_animator;
  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
};

}  // namespace game
