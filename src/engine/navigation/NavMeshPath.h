#pragma once
// The result of a path query: the corner points from start to end (both
// included) and whether the end reaches the requested destination.

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // ends at the destination
  PathPartial,   // ends at the reachable point closest to the destination
  PathInvalid,   // no path: an end is off the mesh, or no mesh is there
};

const char* ToString(NavMeshPathStatus status);

class NavMeshPath {
 public:
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vector3> corners;

  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Sum of the corner-to-corner distances; 0 for fewer than two corners.
  float Length() const;
};

struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0.0f;
  int area = 0;  // area type of the polygon at `position`
  bool hit = false;
};

}  // namespace engine
