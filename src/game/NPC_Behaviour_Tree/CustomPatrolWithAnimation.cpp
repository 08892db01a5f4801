/*
 * Walks to the nearest waypoint first, then loops through arriving, pausing and choosing the next
 * one. m_WaypointIndex names the waypoint being walked to or rested at, and a negative
 * m_WaypointReachedTime means that no arrival has been noted yet. OnUpdate moves both on and never
 * reports success, so the patrol runs until something else ends it or the route is empty.
 */
#include "NPC_Behaviour_Tree/CustomPatrolWithAnimation.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

void CustomPatrolWithAnimation::OnReset() {
  NavMeshMovement::OnReset();
  entity = engine::Ref<EntityBase>();
  m_RandomPatrol = false;
  m_WaypointPauseDuration = 0.0f;
  m_Waypoints = std::vector<engine::Ref<engine::Transform>>{};
}

// An index outside the list or an empty entry gives the owner's own position, so such a waypoint
// becomes a stop on the spot.
engine::Vector3 CustomPatrolWithAnimation::CurrentDestination() const {
  const auto& waypoints = m_Waypoints.Value();
  if (m_WaypointIndex >= 0 && static_cast<size_t>(m_WaypointIndex) < waypoints.size()) {
    if (const engine::Transform* point = waypoints[static_cast<size_t>(m_WaypointIndex)].Get())
      return point->GetPosition();
  }
  return GetTransform().GetPosition();
}

void CustomPatrolWithAnimation::OnStart() {
  NavMeshMovement::OnStart();
  const auto& waypoints = m_Waypoints.Value();
  const engine::Vector3 here = GetTransform().GetPosition();
  float nearest = 0.0f;
  bool any = false;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const engine::Transform* point = waypoints[i].Get();
    if (!point) continue;
    const float d = engine::Vector3::Distance(here, point->GetPosition());
    // The first live waypoint is taken at any distance; after that only a strictly nearer one
    // replaces it. If none is live, the index stays as it was.
    if (!any || d < nearest) {
      nearest = d;
      m_WaypointIndex = static_cast<int>(i);
      any = true;
    }
  }
  m_WaypointReachedTime = -1.0f;
  SetDestination(CurrentDestination());
}

int CustomPatrolWithAnimation::NextWaypoint() const {
  const int count = static_cast<int>(m_Waypoints.Value().size());
  // The list must not be empty here, or this divides by zero; OnUpdate checks that first. With
  // three waypoints, index 2 leads to 3 % 3 = 0.
  if (!m_RandomPatrol.Value()) return (m_WaypointIndex + 1) % count;
  // A lone waypoint has no other to draw, and the loop below would never end.
  if (count == 1) return 0;
  int next = m_WaypointIndex;
  while (next == m_WaypointIndex) next = engine::Random::Range(0, count);
  return next;
}

engine::TaskStatus CustomPatrolWithAnimation::OnUpdate() {
  engine::NavMeshAgent* agent = Agent();
  if (!agent || !agent->IsActiveAndEnabled()) return engine::TaskStatus::Running;
  if (m_Waypoints.Value().empty()) return engine::TaskStatus::Failure;
  EntityBase* walker = TreeTaskHelpers::SelfOrOwner(entity, *this);
  if (!HasArrived()) {
    TreeTaskHelpers::SetSpeed(walker, TreeTaskHelpers::kSpeedRun);
    return engine::TaskStatus::Running;
  }
  // The agent can count as arrived while still gliding, so the walk animation holds until its
  // velocity falls below 1.5.
  if (Velocity().Magnitude() < kRestVelocity) TreeTaskHelpers::SetSpeed(walker, TreeTaskHelpers::kSpeedStand);
  const float now = static_cast<float>(engine::Time::GameTime());
  // Stamped once per stop; a stamp on each tick would keep pushing the end of the pause away.
  // Arriving at 10 s with a 2 s pause, the agent leaves on the first tick at or after 12 s.
  if (m_WaypointReachedTime < 0.0f) m_WaypointReachedTime = now;
  if (now >= m_WaypointReachedTime + m_WaypointPauseDuration.Value()) {
    m_WaypointIndex = NextWaypoint();
    SetDestination(CurrentDestination());
    m_WaypointReachedTime = -1.0f;
  }
  return engine::TaskStatus::Running;
}

void CustomPatrolWithAnimation::Register(engine::TaskRegistry& registry) {
  engine::NavMeshMovement::AddFields(registry.Register<CustomPatrolWithAnimation>("CustomPatrolWithAnimation"))
      .Field("entity", &CustomPatrolWithAnimation::entity)
      .Field("m_RandomPatrol", &CustomPatrolWithAnimation::m_RandomPatrol)
      .Field("m_WaypointPauseDuration", &CustomPatrolWithAnimation::m_WaypointPauseDuration)
      .Field("m_Waypoints", &CustomPatrolWithAnimation::m_Waypoints);
}

}  // namespace game
