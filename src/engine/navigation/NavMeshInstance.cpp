/*
 * Brings a baked mesh to life in Detour and answers spatial queries on it. Create copies the tiles
 * into a new dtNavMesh, starts a query object on it and then a crowd on that query; each step
 * relies on the one before. The queries share a pattern: build a filter, snap the input point to a
 * polygon with findNearestPoly, run the Detour search from that polygon and convert the result
 * back. A polygon reference of 0 means that nothing was found within the search box. The query
 * object reuses its node pool between searches, so even const methods must not run concurrently on
 * one instance.
 */
#include "engine/navigation/NavMeshInstance.h"

#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/internal/NavMeshRuntime.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace engine {
namespace {

// These limits size stack arrays in CalculatePath and Raycast, so raising them costs stack space:
// 512 corners already take 6144 bytes for their coordinates alone.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
// Search nodes available to one path search. When they run out, Detour returns the best route
// found so far as a partial result.
constexpr int kQueryNodes = 4096;

}  // namespace

NavMeshInstance::NavMeshInstance(std::unique_ptr<NavMeshRuntime> runtime) : runtime_(std::move(runtime)) {}
// Defined here because unique_ptr needs the complete NavMeshRuntime to delete it, and the header
// only forward-declares that type.
NavMeshInstance::~NavMeshInstance() = default;

std::unique_ptr<NavMeshInstance> NavMeshInstance::Create(std::shared_ptr<const NavMeshData> data, int maxAgents,
                                                         std::string& error) {
  if (!data) {
    error = "no navigation mesh data";
    return nullptr;
  }
  auto rt = std::make_unique<NavMeshRuntime>();
  // Holding the shared pointer keeps the baked data alive as long as the runtime, which the
  // reference returned by Data() depends on.
  rt->data = data;
  rt->mesh = dtAllocNavMesh();
  rt->query = dtAllocNavMeshQuery();
  rt->crowd = std::make_unique<NavCrowd>();
  if (!rt->mesh || !rt->query) {
    error = "out of memory for the navigation mesh";
    return nullptr;
  }
  dtNavMeshParams params{};
  params.orig[0] = data->Origin().x;
  params.orig[1] = data->Origin().y;
  params.orig[2] = data->Origin().z;
  params.tileWidth = data->TileWidth();
  params.tileHeight = data->TileHeight();
  params.maxTiles = data->MaxTiles();
  params.maxPolys = data->MaxPolysPerTile();
  // With 32-bit polygon references, tile index, polygon index and salt share the bits, so limits
  // that are too large together make init fail.
  if (dtStatusFailed(rt->mesh->init(&params))) {
    error = "navigation mesh parameters refused";
    return nullptr;
  }
  for (const NavMeshData::Tile& tile : data->Tiles()) {
    // Detour writes links into the tile buffer, so each live mesh owns a copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.bytes.size(), DT_ALLOC_PERM));
    if (!copy) {
      error = "out of memory for a navigation tile";
      return nullptr;
    }
    std::memcpy(copy, tile.bytes.data(), tile.bytes.size());
    if (dtStatusFailed(rt->mesh->addTile(copy, static_cast<int>(tile.bytes.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile does not pass to the mesh, so the copy is still ours to free.
      dtFree(copy);
      error = fmt::format("navigation tile ({}, {}) refused", tile.x, tile.y);
      return nullptr;
    }
  }
  if (dtStatusFailed(rt->query->init(rt->mesh, kQueryNodes))) {
    error = "navigation query could not start";
    return nullptr;
  }
  const NavMeshBuildSettings& s = data->Settings();
  // The 1 m floor keeps small agents from missing the mesh: radius 0.3 gives max(1, 0.6) = 1
  // sideways, while radius 0.8 gives 1.6.
  rt->halfExtents = Vector3(std::max(1.0f, s.agentRadius * 2.0f), std::max(1.0f, s.agentHeight),
                            std::max(1.0f, s.agentRadius * 2.0f));
  // One avoidance profile, kept cheap: a hundred agents must steer in a fraction of a millisecond.
  dtObstacleAvoidanceParams avoid{};
  avoid.velBias = 0.5f;
  avoid.weightDesVel = 2.0f;
  avoid.weightCurVel = 0.75f;
  avoid.weightSide = 0.75f;
  avoid.weightToi = 2.5f;
  avoid.horizTime = 2.5f;
  avoid.gridSize = 33;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  // A request for zero or fewer agents still sets up a crowd of one.
  if (!rt->crowd->Init(std::max(1, maxAgents), rt->query, avoid)) {
    error = "agent crowd could not start";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<NavMeshInstance>(new NavMeshInstance(std::move(rt)));
}

const NavMeshData& NavMeshInstance::Data() const { return *runtime_->data; }

Vector3 NavMeshInstance::QueryHalfExtents() const { return runtime_->halfExtents; }

bool NavMeshInstance::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& nearest) const {
  dtQueryFilter filter = NavMeshRuntime::FilterFor(NavMeshArea::kAllAreas);
  dtPolyRef ref = 0;
  DtVec out;
  if (dtStatusFailed(runtime_->query->findNearestPoly(DtVec(point), DtVec(halfExtents), &filter, &ref, out)) ||
      ref == 0) {
    return false;
  }
  nearest = FromDt(out);
  return true;
}

bool NavMeshInstance::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const {
  // Clearing first means that each early return leaves the path invalid and empty, even when the
  // caller reuses the object.
  path.ClearCorners();
  const dtNavMeshQuery& q = *runtime_->query;
  // The same filter serves the snapping and the search, so neither end can land on an area that
  // the mask excludes.
  dtQueryFilter filter = NavMeshRuntime::FilterFor(areaMask);
  const DtVec ext(runtime_->halfExtents);
  dtPolyRef startRef = 0, endRef = 0;
  DtVec start, end;
  q.findNearestPoly(DtVec(from), ext, &filter, &startRef, start);
  q.findNearestPoly(DtVec(to), ext, &filter, &endRef, end);
  if (startRef == 0 || endRef == 0) return false;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus status = q.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // The second test covers a route cut off by the polygon buffer: it stops short of endRef without
  // Detour flagging it as partial.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  if (partial) {
    DtVec clamped;
    // Moves the goal to the point of the last reached polygon nearest the requested end, so the
    // corners do not lead off the corridor.
    if (dtStatusSucceed(q.closestPointOnPoly(polys[polyCount - 1], end, clamped, nullptr))) end = clamped;
  }
  float straight[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  // Pulls the polygon corridor tight into corner points, stored as x, y, z triples; corner i
  // starts at straight[i * 3].
  q.findStraightPath(start, end, polys, polyCount, straight, flags, refs, &cornerCount, kMaxCorners);
  path.corners.reserve(static_cast<size_t>(cornerCount) + 1);
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDt(&straight[i * 3]));
  if (path.corners.empty() || !(path.corners.back() == FromDt(end))) path.corners.push_back(FromDt(end));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMeshInstance::SamplePosition(const Vector3& point, float maxDistance, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  // Written as a negation so that NaN is rejected along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return false;
  dtQueryFilter filter = NavMeshRuntime::FilterFor(areaMask);
  // Caps the search box for huge or infinite distances; the check on the real distance below still
  // uses maxDistance.
  const float extent = std::min(maxDistance, 1e4f);
  dtPolyRef ref = 0;
  DtVec out;
  runtime_->query->findNearestPoly(DtVec(point), DtVec(Vector3(extent, extent, extent)), &filter, &ref, out);
  if (ref == 0) return false;
  const Vector3 nearest = FromDt(out);
  const float distance = Vector3::Distance(point, nearest);
  // The search covers a box, whose corners lie beyond the sphere. With maxDistance 2, a point
  // offset by (1.5, 0, 1.5) is about 2.12 away and is dropped.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  runtime_->mesh->getPolyArea(ref, &area);
  hit.position = nearest;
  // World up rather than the polygon's own slope.
  hit.normal = Vector3::up;
  hit.distance = distance;
  hit.area = area;
  hit.hit = true;
  return true;
}

bool NavMeshInstance::Raycast(const Vector3& from, const Vector3& to, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  const dtNavMeshQuery& q = *runtime_->query;
  dtQueryFilter filter = NavMeshRuntime::FilterFor(areaMask);
  dtPolyRef startRef = 0;
  DtVec start;
  q.findNearestPoly(DtVec(from), DtVec(runtime_->halfExtents), &filter, &startRef, start);
  if (startRef == 0) {
    // A start off the mesh counts as blocked on the spot: the hit lies at `from` with distance 0.
    hit.position = from;
    hit.hit = true;
    return true;
  }
  float t = 0.0f;
  DtVec normal;
  dtPolyRef visited[kMaxPathPolys];
  int visitedCount = 0;
  q.raycast(startRef, start, DtVec(to), &filter, &t, normal, visited, &visitedCount, kMaxPathPolys);
  const Vector3 s = FromDt(start);
  Vector3 end = to;
  // t is the fraction of the way from the snapped start to `to`; Detour returns a huge value when
  // nothing blocks the walk. From x = 0 to x = 10, t = 0.4 stops at x = 4.
  if (t < 1.0f) end = s + (to - s) * t;
  // The walk is in the mesh plane; put the end point back on the surface.
  if (visitedCount > 0) {
    float height = end.y;
    // If the height lookup fails, the interpolated height stays.
    if (dtStatusSucceed(q.getPolyHeight(visited[visitedCount - 1], DtVec(end), &height))) end.y = height;
    unsigned char area = 0;
    runtime_->mesh->getPolyArea(visited[visitedCount - 1], &area);
    hit.area = area;
  }
  hit.position = end;
  // Measured from the snapped start, not from the caller's `from`.
  hit.distance = Vector3::Distance(s, end);
  if (t < 1.0f) {
    hit.normal = FromDt(normal);
    hit.hit = true;
    return true;
  }
  return false;
}

bool NavMeshInstance::FindClosestEdge(const Vector3& point, int areaMask, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  const dtNavMeshQuery& q = *runtime_->query;
  dtQueryFilter filter = NavMeshRuntime::FilterFor(areaMask);
  dtPolyRef startRef = 0;
  DtVec start;
  q.findNearestPoly(DtVec(point), DtVec(runtime_->halfExtents), &filter, &startRef, start);
  if (startRef == 0) return false;
  float distance = 0.0f;
  DtVec position, normal;
  if (dtStatusFailed(q.findDistanceToWall(startRef, start, 100.0f, &filter, &distance, position, normal))) return false;
  hit.position = FromDt(position);
  hit.normal = FromDt(normal);
  hit.distance = distance;
  hit.hit = true;
  return true;
}

}  // namespace engine
