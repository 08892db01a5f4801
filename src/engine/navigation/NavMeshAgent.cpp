/*
 * Runs one object as an agent of its surface's crowd: PreUpdate hands the crowd a path and a speed
 * limit, and PostUpdate copies the simulated position and velocity back to the agent and its
 * Transform. A request only sets flags; the next PreUpdate turns it into a crowd corridor through
 * ResolvePath. crowdIndex_ decides whether the agent counts as on the mesh: PlaceAt sets it once
 * the crowd accepts the agent, and RemoveFromCrowd clears it. lastWritten_ remembers the mesh
 * point behind the last Transform write, which is how PreUpdate notices that something else moved
 * the object.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshInstance.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/internal/NavMeshRuntime.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// ResolvePath keeps this many polygon references on the stack. A longer route is cut here and then
// handled as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxRemainingCorners = 64;
// A Transform moved by more than this since the agent last wrote it was moved
// by someone else (a teleport), and the agent follows it.
constexpr float kExternalMoveSqr = 1e-6f;

// Steering costs, tuned for a hundred agents in a fraction of a millisecond
// (bench/navigation): neighbours and walls are gathered within 8 radii (4 m
// for a 0.5 m agent: one second of closing speed between two walkers); the
// "can I cut the next corner" ray reaches 30 radii (the crowd casts it once
// per radius walked).
constexpr float kCollisionRangeRadii = 8.0f;
constexpr float kPathOptimizationRangeRadii = 30.0f;

// Agents are mostly root objects: their world pose is the local one, with no
// matrix to rebuild after last frame's write.
Vector3 WorldPosition(const Transform& t) { return t.GetParent() ? t.GetPosition() : t.GetLocalPosition(); }
Quaternion WorldRotation(const Transform& t) { return t.GetParent() ? t.GetRotation() : t.GetLocalRotation(); }

// PlaceAt and PreUpdate both build their parameters here, so a changed field reaches the crowd at
// the next update. The ranges scale with the clamped radius: 0.25 m gives a 2 m collision query
// and a 7.5 m optimization ray.
NavCrowdAgentParams MakeParams(const NavMeshAgent& agent, float maxSpeed, int filterSlot) {
  NavCrowdAgentParams p;
  p.radius = std::max(0.01f, agent.radius);
  p.height = std::max(0.01f, agent.height);
  p.maxAcceleration = std::max(0.0f, agent.acceleration);
  p.maxSpeed = std::max(0.0f, maxSpeed);
  p.collisionQueryRange = p.radius * kCollisionRangeRadii;
  p.pathOptimizationRange = p.radius * kPathOptimizationRangeRadii;
  p.anticipateTurns = true;
  p.optimizeVisibility = true;
  p.avoidance = agent.obstacleAvoidance;
  // ResolvePath reads this slot back from the crowd agent, so the path search and the crowd's
  // steering use the same area filter.
  p.filter = static_cast<unsigned char>(filterSlot);
  return p;
}

}  // namespace

NavMeshSurface* NavMeshAgent::Surface() const { return surface_.Get(); }

// Registration comes first and does not depend on the placement: an agent that finds no mesh now
// is still updated and tries again when the surfaces change.
void NavMeshAgent::OnEnable() {
  World::Current().GetOrAddSystem<NavigationSystem>().AddAgent(*this);
  TryAttach();
}

// Current() may be null here, and unlike GetOrAddSystem it does not create a system just to leave
// it.
void NavMeshAgent::OnDisable() {
  Detach();
  if (NavigationSystem* system = NavigationSystem::Current()) system->RemoveAgent(*this);
}

bool NavMeshAgent::TryAttach() {
  NavigationSystem& system = World::Current().GetOrAddSystem<NavigationSystem>();
  // Noted before the search, so that a failure is not repeated every frame: PreUpdate tries again
  // only once the generation differs from this one.
  attachGeneration_ = system.SurfaceGeneration();
  // The mesh point lies baseOffset below the Transform: with an offset of 1, an object at height 3
  // is searched for at height 2.
  const Vector3 at = GetTransform().GetPosition() - BaseOffsetVector();
  Vector3 nearest;
  NavMeshSurface* surface = system.FindSurfaceAt(at, &nearest);
  if (!surface) return false;
  PlaceAt(*surface, nearest);
  // PlaceAt returns nothing and the crowd may refuse the agent, so success is read from the index.
  return IsOnNavMesh();
}

// Gives up the old crowd slot before asking for a new one, so a refusal leaves the agent off the
// mesh. The path flags are left to the callers: Warp resets them first, PreUpdate requests the
// destination again.
void NavMeshAgent::PlaceAt(NavMeshSurface& surface, const Vector3& meshPoint) {
  RemoveFromCrowd();
  NavMeshRuntime& rt = surface.GetInstance()->Runtime();
  // The agent enters with a speed limit of zero; PreUpdate supplies the real one through
  // SetParams.
  const NavCrowdAgentParams params = MakeParams(*this, 0.0f, rt.FilterSlot(areaMask));
  const int index = rt.crowd->AddAgent(DtVec(meshPoint), params);
  if (index == -2) {
    Log::Warning("NavMeshAgent on '{}': no mesh of its areas under it on surface '{}'; agent stays off the mesh",
                 GetGameObject().GetName(), surface.GetGameObject().GetName());
    return;
  }
  if (index < 0) {
    Log::Warning("NavMeshAgent on '{}': surface '{}' carries its maximum of {} agents; agent stays off the mesh",
                 GetGameObject().GetName(), surface.GetGameObject().GetName(), surface.maxAgents);
    return;
  }
  surface_ = &surface;
  crowdIndex_ = index;
  position_ = meshPoint;
  // Stored without the base offset, since PreUpdate subtracts the offset from the Transform before
  // comparing.
  lastWritten_ = meshPoint;
  velocity_ = desiredVelocity_ = Vector3::zero;
  remainingValid_ = false;
  if (updatePosition) GetTransform().SetPosition(meshPoint + BaseOffsetVector());
}

// The crowd is reached through the surface's instance. When either is gone there is nothing left
// to remove the agent from, and only the index is cleared.
void NavMeshAgent::RemoveFromCrowd() {
  if (crowdIndex_ >= 0) {
    if (NavMeshSurface* surface = surface_.Get(); surface && surface->GetInstance()) {
      surface->GetInstance()->Runtime().crowd->RemoveAgent(crowdIndex_);
    }
  }
  crowdIndex_ = -1;
}

void NavMeshAgent::Detach() {
  // Must come before surface_ is reset, because the removal finds the crowd through it.
  RemoveFromCrowd();
  surface_.Reset();
  hasPath_ = false;
  pathPending_ = false;
  requested_ = false;
  pathStatus_ = NavMeshPathStatus::PathInvalid;
  velocity_ = desiredVelocity_ = Vector3::zero;
  remainingValid_ = false;
  // Holds PreUpdate back from searching until the surfaces change. Until then, Warp or enabling
  // the agent again can still place it.
  if (NavigationSystem* system = NavigationSystem::Current()) attachGeneration_ = system->SurfaceGeneration();
}

// Several calls before the next PreUpdate cost one path search, for the last target. hasPath_ is
// left alone, so the crowd keeps following an earlier path meanwhile, while HasPath() already
// answers false.
bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsOnNavMesh()) return false;
  destination_ = target;
  pathPending_ = true;
  requested_ = true;
  remainingValid_ = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  pathPending_ = false;
  hasPath_ = false;
  // With no request on record RemainingDistance answers 0; a request that failed keeps this flag
  // and answers infinity.
  requested_ = false;
  pathStatus_ = NavMeshPathStatus::PathInvalid;
  remainingValid_ = false;
  if (IsOnNavMesh()) surface_->GetInstance()->Runtime().crowd->ResetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!IsActiveAndEnabled()) return false;
  NavigationSystem& system = World::Current().GetOrAddSystem<NavigationSystem>();
  Vector3 nearest;
  NavMeshSurface* surface = system.FindSurfaceAt(position, &nearest);
  // The search comes before ResetPath, so a position without a mesh leaves the agent's place and
  // path as they were.
  if (!surface) return false;
  ResetPath();
  PlaceAt(*surface, nearest);
  return IsOnNavMesh();
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  // Cleared before the mesh test, so a failed call leaves no corners of an earlier path behind.
  path.ClearCorners();
  if (!IsOnNavMesh()) return false;
  return surface_->GetInstance()->CalculatePath(position_, target, areaMask, path);
}

// Needs an agent on a live instance, which PreUpdate has checked. It searches from the agent's
// polygon to the polygon nearest the destination and hands the result to the crowd as its
// corridor.
void NavMeshAgent::ResolvePath() {
  pathPending_ = false;
  remainingValid_ = false;
  NavMeshInstance* instance = surface_->GetInstance();
  NavCrowd& crowd = *instance->Runtime().crowd;
  NavCrowdAgent* ag = crowd.Agent(crowdIndex_);
  const dtQueryFilter* filter = &crowd.Filter(ag->params.filter);
  const dtNavMeshQuery* query = crowd.Query();
  // The corridor already knows the polygon the agent stands on, which saves a nearest-polygon
  // search for the start.
  const dtPolyRef startRef = ag->corridor.getFirstPoly();
  dtPolyRef endRef = 0;
  DtVec end;
  // endRef stays 0 when no polygon that passes the filter lies within the search box; the request
  // then ends as PathInvalid.
  query->findNearestPoly(DtVec(destination_), DtVec(instance->QueryHalfExtents()), filter, &endRef, end);
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  dtStatus status = DT_FAILURE;
  if (startRef != 0 && endRef != 0) {
    status = query->findPath(startRef, endRef, ag->npos, end, filter, polys, &count, kMaxPathPolys);
  }
  if (dtStatusFailed(status) || count == 0) {
    hasPath_ = false;
    pathStatus_ = NavMeshPathStatus::PathInvalid;
    crowd.ResetMoveTarget(crowdIndex_);
    return;
  }
  // Two cases count as partial: Detour could not reach the end, or the route did not fit the
  // buffer. A route of 1500 polygons fills all 1024 entries and stops at a polygon other than
  // endRef.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
  if (partial) {
    DtVec clamped;
    if (dtStatusSucceed(query->closestPointOnPoly(polys[count - 1], end, clamped, nullptr))) end = clamped;
  }
  // The crowd's target is the reachable end, so it does not re-plan a
  // partial path forever. A path longer than a corridor holds is handed in
  // part with the real end as the target; the crowd extends it as it nears
  // the part's end.
  crowd.SetPath(crowdIndex_, end, polys, count, polys[count - 1], partial);
  hasPath_ = true;
  pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// A cheap distance for braking, summed over the few corners the crowd has already computed: 2 m to
// the first corner and 3 m on to the end give 5. Infinity means the end is not among those corners
// yet, and PreUpdate then applies no braking.
float NavMeshAgent::DistanceToEndFromCorners() const {
  const NavCrowdAgent* ag = surface_->GetInstance()->Runtime().crowd->Agent(crowdIndex_);
  if (!ag || !ag->hasTarget) return Mathf::Infinity;
  if (ag->ncorners == 0) return dtVdist(ag->npos, ag->targetPos);
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) return Mathf::Infinity;
  float total = dtVdist(ag->npos, &ag->cornerVerts[0]);
  // Corners are packed as x, y, z, so corner i starts at index i * 3.
  for (int i = 1; i < ag->ncorners; ++i) total += dtVdist(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  return total;
}

// The order matters: placement may change the surface and the crowd index, the path search needs
// both, and the speed limit needs the resulting path.
void NavMeshAgent::PreUpdate() {
  if (!IsOnNavMesh()) {
    NavigationSystem* system = NavigationSystem::Current();
    if (!system || system->SurfaceGeneration() == attachGeneration_ || !TryAttach()) return;
  }
  NavMeshInstance* instance = surface_->GetInstance();
  if (!instance) {
    Detach();
    return;
  }
  if (updatePosition) {
    const Vector3 at = WorldPosition(GetTransform()) - BaseOffsetVector();
    if ((at - lastWritten_).SqrMagnitude() > kExternalMoveSqr) {
      // Someone moved the object: follow it onto the mesh, keeping the request.
      const bool wanted = requested_ && (hasPath_ || pathPending_);
      const Vector3 destination = destination_;
      Vector3 nearest;
      NavigationSystem& system = World::Current().GetOrAddSystem<NavigationSystem>();
      NavMeshSurface* surface = system.FindSurfaceAt(at, &nearest);
      if (!surface) {
        Detach();
        return;
      }
      PlaceAt(*surface, nearest);
      if (!IsOnNavMesh()) return;
      // The old corridor went with the old crowd slot, so the path is requested again; ResolvePath
      // answers it further down in this same update.
      if (wanted) SetDestination(destination);
      // The object may have landed on another surface, so the instance fetched above can be the
      // wrong one.
      instance = surface_->GetInstance();
    }
  }
  NavMeshRuntime& rt = instance->Runtime();
  if (pathPending_) ResolvePath();

  // A stopped agent keeps its path and corridor; only its allowed speed drops to zero.
  float maxSpeed = isStopped ? 0.0f : speed;
  if (hasPath_ && maxSpeed > 0.0f) {
    const float toEnd = DistanceToEndFromCorners();
    if (std::isfinite(toEnd)) {
      if (stoppingDistance > 0.0f && toEnd <= stoppingDistance) {
        maxSpeed = 0.0f;
      } else if (autoBraking) {
        const float brakeRoom = std::max(0.0f, toEnd - stoppingDistance);
        // The highest speed that can still brake to zero in the room left, v = sqrt(2 * a * d).
        // With acceleration 8, 1 m left allows 4.05 m/s, above the default 3.5, while 0.25 m
        // allows 2.05. The added 0.05 keeps the agent creeping over the last centimetres, where
        // the root nears zero.
        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * std::max(acceleration, 0.01f) * brakeRoom) + 0.05f);
      }
    }
  }
  rt.crowd->SetParams(crowdIndex_, MakeParams(*this, maxSpeed, rt.FilterSlot(areaMask)));
}

void NavMeshAgent::PostUpdate(float deltaTime) {
  if (!IsOnNavMesh()) return;
  NavMeshInstance* instance = surface_->GetInstance();
  if (!instance) {
    Detach();
    return;
  }
  const NavCrowdAgent* ag = instance->Runtime().crowd->Agent(crowdIndex_);
  if (!ag) {
    Detach();
    return;
  }
  position_ = FromDt(ag->npos);
  velocity_ = FromDt(ag->vel);
  desiredVelocity_ = FromDt(ag->dvel);
  remainingValid_ = false;
  // The limit is a squared speed, so turning needs more than 0.01 m/s across the ground. Slower
  // than that, the direction is mostly noise, and a zero vector has none.
  const bool turn = updateRotation && deltaTime > 0.0f && velocity_.x * velocity_.x + velocity_.z * velocity_.z > 1e-4f;
  if (!updatePosition && !turn) return;
  Transform& transform = GetTransform();
  if (!turn) {
    transform.SetPosition(position_ + BaseOffsetVector());
    lastWritten_ = position_;
    return;
  }
  // Read the rotation before writing anything: a write dirties the Transform
  // and the next world read would rebuild its matrix.
  const Quaternion current = WorldRotation(transform);
  // Height is left out of the direction, so the object stays upright on slopes.
  const Quaternion target = Quaternion::LookRotation(Vector3(velocity_.x, 0.0f, velocity_.z).Normalized());
  // At 120 degrees/s, a 0.02 s frame turns the object by at most 2.4 degrees.
  const Quaternion turned = Quaternion::RotateTowards(current, target, angularSpeed * deltaTime);
  if (updatePosition) {
    transform.SetPositionAndRotation(position_ + BaseOffsetVector(), turned);
    lastWritten_ = position_;
  } else {
    transform.SetRotation(turned);
  }
}

// The order of the tests sets the answer: a pending path hides an older one, and a missing path
// means infinity after a failed request but 0 when nothing was requested.
float NavMeshAgent::RemainingDistance() const {
  if (pathPending_) return Mathf::Infinity;
  if (!hasPath_) return requested_ ? Mathf::Infinity : 0.0f;
  if (!IsOnNavMesh()) return Mathf::Infinity;
  if (remainingValid_) return remainingCache_;
  NavMeshRuntime& rt = surface_->GetInstance()->Runtime();
  const NavCrowdAgent* ag = rt.crowd->Agent(crowdIndex_);
  float total = 0.0f;
  if (ag && ag->hasTarget) {
    float corners[kMaxRemainingCorners * 3];
    int count = 0;
    // Unlike the braking distance, this walks the whole corridor, so the result is cached until
    // the next update or path change.
    rt.crowd->Query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                        ag->corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                        kMaxRemainingCorners);
    const float* previous = ag->npos;
    for (int i = 0; i < count; ++i) {
      total += dtVdist(previous, &corners[i * 3]);
      previous = &corners[i * 3];
    }
    // A path with more corners than fetched: the rest counts as a straight line.
    if (count == kMaxRemainingCorners) total += dtVdist(previous, ag->corridor.getTarget());
  }
  remainingCache_ = total;
  remainingValid_ = true;
  return total;
}

// The minimum of 0.01 for radius and height matches the clamp in MakeParams, which also covers
// values assigned directly in code.
void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  type.Field("speed", &NavMeshAgent::speed)
      .AtLeast(0.0)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .AtLeast(0.0)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .AtLeast(0.0)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .AtLeast(0.0)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("radius", &NavMeshAgent::radius)
      .AtLeast(0.01)
      .Field("height", &NavMeshAgent::height)
      .AtLeast(0.01)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
      .Field("areaMask", &NavMeshAgent::areaMask)
      .Operation("ResetPath", &NavMeshAgent::ResetPath)
      .OperationWith<bool>("SetIsStopped", [](NavMeshAgent& agent, const bool& stopped) { agent.isStopped = stopped; });
}

}  // namespace engine
