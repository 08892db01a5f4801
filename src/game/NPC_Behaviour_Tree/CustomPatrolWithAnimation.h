#pragma once
// Walks the owner's navigation agent along a route of waypoints, in order or
// at random, pausing at each, and drives the entity's "Speed" switch: 5
// while walking, 0 once it has come to rest at a waypoint.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/NavMeshMovement.h"
#include "engine/ai/Shared.h"
#include "engine/navigation/NavMeshAgent.h"  // the movement base reads its agent inline

namespace engine {
class TaskRegistry;
}

namespace game {

class CustomPatrolWithAnimation : public engine::NavMeshMovement {
 public:
  static constexpr float kRestVelocity = 1.5f;
  static void Register(engine::TaskRegistry& registry);

  SharedEntityBase entity;
  engine::SharedBool m_RandomPatrol{false};
  engine::SharedFloat m_WaypointPauseDuration{0.0f};
  engine::SharedTransformList m_Waypoints;

  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
  void OnReset() override;

  int m_WaypointIndex = 0;
  float m_WaypointReachedTime = -1.0f;

 private:
  engine::Vector3 CurrentDestination() const;
  int NextWaypoint() const;
};

}  // namespace game
