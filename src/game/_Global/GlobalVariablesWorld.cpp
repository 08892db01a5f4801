// The helpers of the global table that ask the world: the camera and the navigation mesh.

#include "_Global/GlobalVariables.h"

#include "engine/camera/Camera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"

#include <cmath>

namespace game {

int GlobalVariables::CompareLeftRight(const engine::Vector3& playerPosition, const engine::Vector3& targetPosition) {
  engine::Camera* camera = mainCamera.Get();
  if (!camera) return -1;
  const float playerX = camera->WorldToScreenPoint(playerPosition).x;
  const float targetX = camera->WorldToScreenPoint(targetPosition).x;
  if (std::isnan(playerX) || std::isnan(targetX)) return -1;
  return playerX <= targetX ? 0 : 1;
}

bool GlobalVariables::IsDestinationReachable(engine::NavMeshAgent* agent, const engine::Vector3& destination) {
  if (!agent) return false;
  engine::NavMeshPath path;
  return agent->CalculatePath(destination, path) && path.status == engine::NavMeshPathStatus::PathComplete;
}

}  // namespace game
