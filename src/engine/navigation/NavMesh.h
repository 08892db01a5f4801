#pragma once
// Queries over every live navigation mesh of the current world. A query
// uses the surface whose mesh lies nearest its start point; with no live
// surface every query fails (path status PathInvalid).

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
 public:
  static constexpr int AllAreas = NavMeshArea::kAllAreas;

  // True for a complete or partial path (see path.status); false and PathInvalid
  // when either end is off every mesh.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  // Nearest mesh point within maxDistance over all live surfaces.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // True when a mesh edge blocks the straight walk from source to target.
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  static bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask);
};

}  // namespace engine
