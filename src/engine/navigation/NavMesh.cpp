/*
 * Routes static navigation queries to the mesh instances of the current navigation system. Path,
 * ray and edge queries use the one instance InstanceAt picks for the start point, while
 * SamplePosition asks each live surface and compares the answers. Hit results are reset before the
 * lookup, so an early failure does not hand back an earlier hit.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshInstance.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
namespace {

// Returns null when there is no current system or no surface for the point, so callers test the
// result before using it.
NavMeshInstance* InstanceAt(const Vector3& point) {
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) return nullptr;
  NavMeshSurface* surface = system->FindSurfaceAt(point);
  return surface ? surface->GetInstance() : nullptr;
}

}  // namespace

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  NavMeshInstance* instance = InstanceAt(source);
  return instance && instance->CalculatePath(source, target, areaMask, path);
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) return false;
  for (NavMeshSurface* surface : system->LiveSurfaces()) {
    NavMeshHit candidate;
    // The strict comparison keeps the first of equally near hits: distances 2, 1.5, 1.5 select the
    // second.
    if (surface->GetInstance()->SamplePosition(source, maxDistance, areaMask, candidate) &&
        (!hit.hit || candidate.distance < hit.distance)) {
      hit = candidate;
    }
  }
  return hit.hit;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavMeshInstance* instance = InstanceAt(source);
  // Having no mesh counts as blocked at the start itself, so a false result still means a clear
  // walk.
  if (!instance) {
    hit.position = source;
    hit.hit = true;
    return true;
  }
  return instance->Raycast(source, target, areaMask, hit);
}

bool NavMesh::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavMeshInstance* instance = InstanceAt(source);
  return instance && instance->FindClosestEdge(source, areaMask, hit);
}

}  // namespace engine
