#pragma once
// Private to engine_navigation: one agent slot of a NavCrowd.

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

namespace engine {

struct NavCrowdAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxAcceleration = 8.0f;
  float maxSpeed = 3.5f;
  float collisionQueryRange = 4.0f;     // neighbours and walls are gathered this far
  float pathOptimizationRange = 15.0f;  // reach of the corner-cutting ray
  bool anticipateTurns = true;
  bool optimizeVisibility = true;  // cast the corner-cutting ray (every two radii walked)
  bool avoidance = true;           // velocity sampling against neighbours and walls
  unsigned char filter = 0;        // NavCrowd filter slot
};

struct NavCrowdAgent {
  static constexpr int kMaxNeighbours = 6;
  static constexpr int kMaxCorners = 4;

  bool active = false;
  NavCrowdAgentParams params;
  dtPathCorridor corridor;
  dtLocalBoundary boundary;
  bool boundaryValid = false;
  float npos[3] = {0, 0, 0};
  float vel[3] = {0, 0, 0};
  float dvel[3] = {0, 0, 0};
  float nvel[3] = {0, 0, 0};
  float disp[3] = {0, 0, 0};
  bool collisionDue = false;  // weighed in the current collision round

  // The move target; while `hasTarget` the corridor leads towards it. The
  // corridor may end short of targetRef (a path longer than it holds).
  bool hasTarget = false;
  bool partial = false;
  dtPolyRef targetRef = 0;
  float targetPos[3] = {0, 0, 0};
  float topologyTime = 0.0f;

  // Corners of the string-pulled corridor, as found from `cornersFrom`. While
  // the agent walks the straight line from there to the first corner the
  // corners stay the same, so they are only found again when it strays from
  // that line, nears the corner, its corridor changes or they grow old.
  float cornerVerts[kMaxCorners * 3] = {};
  unsigned char cornerFlags[kMaxCorners] = {};
  dtPolyRef cornerPolys[kMaxCorners] = {};
  int ncorners = 0;
  float cornersFrom[3] = {0, 0, 0};
  bool cornersStale = true;
  float visibilityFrom[3] = {0, 0, 0};  // where the corner-cutting ray was last cast

  int neighbours[kMaxNeighbours] = {};
  float neighbourDistSqr[kMaxNeighbours] = {};
  int nneis = 0;
};

}  // namespace engine
