#pragma once
// Private to engine_navigation: steers the agents standing on one mesh. Built
// over Detour's query classes (path corridor, local boundary, obstacle
// avoidance); it keeps DetourCrowd's model of an update (neighbours,
// corners, steering, avoidance, integration, collision push-out, moving along
// the surface) but shares the costly parts: corners are reused while an
// agent walks straight at the first one, and only agents with neighbours
// gather walls and sample velocities.

#include "engine/navigation/internal/NavCrowdAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class NavCrowd {
 public:
  static constexpr int kMaxFilters = 16;
  // A corridor holds fewer than 256 polygons; longer paths are handed in part.
  static constexpr int kCorridorCapacity = 255;

  NavCrowd() = default;
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // `query` is shared with the mesh's other queries (one thread runs both).
  bool Init(int maxAgents, dtNavMeshQuery* query, const dtObstacleAvoidanceParams& avoidance);

  // The agent's slot, or -1 when the crowd is full or `pos` is not on the mesh.
  int AddAgent(const float* pos, const NavCrowdAgentParams& params);
  void RemoveAgent(int index);
  NavCrowdAgent* Agent(int index) {
    return index >= 0 && index < maxAgents_ && agents_[index].active ? &agents_[index] : nullptr;
  }
  const NavCrowdAgent* Agent(int index) const {
    return index >= 0 && index < maxAgents_ && agents_[index].active ? &agents_[index] : nullptr;
  }
  void SetParams(int index, const NavCrowdAgentParams& params);

  // Follows `polys` (a found path starting at the agent's polygon) to `end`;
  // `targetRef` is the path's real last polygon when more than the corridor holds.
  void SetPath(int index, const float* end, const dtPolyRef* polys, int count, dtPolyRef targetRef, bool partial);
  void ResetMoveTarget(int index);

  void Update(float dt);

  // Agents farther than `fullQualityRadius` (horizontally) from `pos` sample
  // avoidance velocities with a coarser pattern: off screen, a slightly less
  // graceful swerve goes unseen. Without a focus every agent samples fully.
  void SetFocus(const float* pos, float fullQualityRadius);
  void ClearFocus() { hasFocus_ = false; }
  // Agents that sampled velocities in the last update, and how many of them cheaply.
  int SampledLastUpdate() const { return sampled_; }
  int SampledCheaplyLastUpdate() const { return sampledCheaply_; }

  dtQueryFilter& Filter(int slot) { return filters_[slot]; }
  dtNavMeshQuery* Query() const { return query_; }

 private:
  void FindNeighbours();
  void UpdateCorners(NavCrowdAgent& ag, dtNavMeshQuery* q, const dtQueryFilter* filter);
  void Steer(NavCrowdAgent& ag) const;
  bool ContactAhead(const NavCrowdAgent& ag) const;
  void Avoid(NavCrowdAgent& ag);
  void ResolveCollisions();
  void ReplanLongPaths();

  int maxAgents_ = 0;
  std::unique_ptr<NavCrowdAgent[]> agents_;
  std::vector<int> active_;
  dtNavMeshQuery* query_ = nullptr;
  dtObstacleAvoidanceQuery* avoidQuery_ = nullptr;
  dtObstacleAvoidanceParams avoidParams_{};
  dtObstacleAvoidanceParams cheapAvoidParams_{};
  bool hasFocus_ = false;
  float focus_[3] = {0, 0, 0};
  float focusRadiusSqr_ = 0.0f;
  int sampled_ = 0;
  int sampledCheaply_ = 0;
  dtQueryFilter filters_[kMaxFilters];
  int topologyCursor_ = 0;

  // Neighbour grid: agents sorted by cell, rebuilt each update.
  float cellSize_ = 4.0f;
  struct GridPoint {
    float x, y, z, halfHeight;
  };
  std::vector<std::pair<int64_t, int>> gridOrder_;  // (cell key, slot), sorted
  std::vector<int64_t> gridKeys_;
  std::vector<int> gridItems_;
  std::vector<GridPoint> gridPoints_;
  std::vector<unsigned char> pushed_;  // moved by the last collision round, by slot
};

}  // namespace engine
