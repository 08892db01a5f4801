#pragma once
// One baked mesh made live: the Detour mesh, its query object and the crowd
// that steers the agents standing on it. Owned by a NavMeshSurface while the
// surface is enabled; the Detour types stay behind the pimpl.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

#include <memory>
#include <string>

namespace engine {

class NavMeshData;
struct NavMeshRuntime;

class NavMeshInstance {
 public:
  // Null with `error` set when a tile is refused or memory runs out.
  static std::unique_ptr<NavMeshInstance> Create(std::shared_ptr<const NavMeshData> data, int maxAgents,
                                                 std::string& error);
  ~NavMeshInstance();
  NavMeshInstance(const NavMeshInstance&) = delete;
  NavMeshInstance& operator=(const NavMeshInstance&) = delete;

  const NavMeshData& Data() const;

  // Ends are snapped to the mesh within QueryHalfExtents(); false (status
  // PathInvalid, no corners) when either end has no mesh near it.
  bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
  // Nearest mesh point within `maxDistance` (a sphere) of `point`.
  bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const;
  // Walks the mesh surface from `from` towards `to`; true when an edge stops
  // the walk (hit at the edge), false when `to` is reached (hit = `to` on the mesh).
  bool Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const;
  // The nearest boundary edge point to `point` (within 100 m).
  bool FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& hit) const;
  // Nearest mesh point within the given box, any area; false when none.
  bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const;

  // About one agent radius (at least 1 m) sideways and one agent height up and down.
  Vector3 QueryHalfExtents() const;

  NavMeshRuntime& Runtime() { return *runtime_; }

 private:
  explicit NavMeshInstance(std::unique_ptr<NavMeshRuntime> runtime);
  std::unique_ptr<NavMeshRuntime> runtime_;
};

}  // namespace engine
