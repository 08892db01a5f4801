#include "engine/navigation/internal/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Neighbour cells are half the largest gathering range: an agent reads the
// rows of cells two either side of its own.
constexpr int kRowsEachSide = 2;
constexpr int kMaxPathPolys = 1024;
constexpr int kCollisionIterations = 4;
constexpr float kCollisionResolveFactor = 0.7f;
// Corners are found again once the agent has moved this many radii from
// where they were found, and at every update within kNearCornerRadii of the
// first corner (so it never walks past a corner it still steers at). Being
// pushed off the corridor refreshes them at once, so the distance only
// bounds slow drift; two radii walk the same as one at half the searches.
constexpr float kCornerReuseRadii = 2.0f;
constexpr float kNearCornerRadii = 2.0f;
// The corner-cutting ray is cast once per this many radii walked: a path from
// a full search has no shortcut until the agent strays from it, and walking
// speed, not frame rate, sets how often it can stray. The ray reaches 30
// radii, so a shortcut seen two radii late is still taken long before it.
constexpr float kVisibilityEveryRadii = 2.0f;
// Velocity sampling runs only while a neighbour could touch the agent within
// this many seconds at the current velocities (or is already this close, in
// radii sums); otherwise the desired velocity is taken as it is. Touching
// (a margin of 1) is enough: a wider margin made a group walking the same way
// sample against neighbours it never reaches, and slowed it down.
constexpr float kAvoidanceHorizon = 2.5f;
constexpr float kAvoidanceMargin = 1.0f;
// Topology optimisation: one agent per update, each at most this often.
constexpr float kTopologyInterval = 0.5f;
// A corridor handed in part is extended once this few polygons remain.
constexpr int kReplanPolysLeft = 8;
constexpr int kMaxReplansPerUpdate = 2;

float Dist2DSqr(const float* a, const float* b) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return dx * dx + dz * dz;
}

// Clamped so a far-off position cannot overflow the conversion.
int Cell(float v, float cellSize) { return static_cast<int>(std::clamp(std::floor(v / cellSize), -1e8f, 1e8f)); }
// Orders cells by row, then column, so a row's run of cells is one span of the sorted agents.
int64_t CellKey(int cz, int cx) { return static_cast<int64_t>(cz) * (int64_t{1} << 32) + (int64_t{cx} + 0x80000000LL); }

// A cheap fingerprint of a corridor's start, to see whether an optimisation changed it.
struct CorridorStart {
  int count = 0;
  dtPolyRef polys[4] = {0, 0, 0, 0};
  explicit CorridorStart(const dtPathCorridor& c) : count(c.getPathCount()) {
    for (int i = 0; i < 4 && i < count; ++i) polys[i] = c.getPath()[i];
  }
  bool operator==(const CorridorStart& o) const {
    return count == o.count && std::memcmp(polys, o.polys, sizeof(polys)) == 0;
  }
};

}  // namespace

NavCrowd::~NavCrowd() { dtFreeObstacleAvoidanceQuery(avoidQuery_); }

bool NavCrowd::Init(int maxAgents, dtNavMeshQuery* query, const dtObstacleAvoidanceParams& avoidance) {
  maxAgents_ = std::max(1, maxAgents);
  query_ = query;
  avoidParams_ = avoidance;
  // Five samples (the desired velocity and one ring of four) instead of the full pattern.
  cheapAvoidParams_ = avoidance;
  cheapAvoidParams_.adaptiveDivs = 4;
  cheapAvoidParams_.adaptiveRings = 1;
  cheapAvoidParams_.adaptiveDepth = 1;
  agents_ = std::make_unique<NavCrowdAgent[]>(static_cast<size_t>(maxAgents_));
  for (int i = 0; i < maxAgents_; ++i) {
    if (!agents_[i].corridor.init(kCorridorCapacity + 1)) return false;
  }
  avoidQuery_ = dtAllocObstacleAvoidanceQuery();
  if (!avoidQuery_ || !avoidQuery_->init(NavCrowdAgent::kMaxNeighbours, 8)) return false;
  for (dtQueryFilter& f : filters_) {
    f.setIncludeFlags(0xffff);
    f.setExcludeFlags(0);
  }
  active_.reserve(static_cast<size_t>(maxAgents_));
  gridOrder_.assign(static_cast<size_t>(maxAgents_), {});
  gridKeys_.assign(static_cast<size_t>(maxAgents_), 0);
  gridItems_.assign(static_cast<size_t>(maxAgents_), 0);
  gridPoints_.assign(static_cast<size_t>(maxAgents_), GridPoint{});
  pushed_.assign(static_cast<size_t>(maxAgents_), 0);
  return true;
}

int NavCrowd::AddAgent(const float* pos, const NavCrowdAgentParams& params) {
  int index = -1;
  for (int i = 0; i < maxAgents_; ++i) {
    if (!agents_[i].active) {
      index = i;
      break;
    }
  }
  if (index < 0) return -1;
  const float ext[3] = {std::max(1.0f, params.radius * 2.0f), std::max(1.0f, params.height),
                        std::max(1.0f, params.radius * 2.0f)};
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(pos, ext, &filters_[params.filter], &ref, nearest);
  if (ref == 0) return -2;
  NavCrowdAgent& ag = agents_[index];
  ag.active = true;
  ag.params = params;
  ag.corridor.reset(ref, nearest);
  ag.boundary.reset();
  ag.boundaryValid = false;
  dtVcopy(ag.npos, nearest);
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.disp, 0, 0, 0);
  ag.hasTarget = false;
  ag.partial = false;
  ag.targetRef = 0;
  ag.topologyTime = 0.0f;
  ag.ncorners = 0;
  ag.cornersStale = true;
  dtVcopy(ag.visibilityFrom, nearest);
  ag.nneis = 0;
  return index;
}

void NavCrowd::SetFocus(const float* pos, float fullQualityRadius) {
  hasFocus_ = true;
  dtVcopy(focus_, pos);
  const float r = std::max(0.0f, fullQualityRadius);
  focusRadiusSqr_ = r * r;
}

void NavCrowd::RemoveAgent(int index) {
  if (index >= 0 && index < maxAgents_) agents_[index].active = false;
}

void NavCrowd::SetParams(int index, const NavCrowdAgentParams& params) {
  if (NavCrowdAgent* ag = Agent(index)) ag->params = params;
}

void NavCrowd::SetPath(int index, const float* end, const dtPolyRef* polys, int count, dtPolyRef targetRef,
                       bool partial) {
  NavCrowdAgent* ag = Agent(index);
  if (!ag || count <= 0) return;
  ag->corridor.setCorridor(end, polys, std::min(count, kCorridorCapacity));
  ag->boundaryValid = false;
  ag->hasTarget = true;
  ag->partial = partial;
  ag->targetRef = targetRef;
  dtVcopy(ag->targetPos, end);
  ag->topologyTime = 0.0f;
  ag->cornersStale = true;
  ag->ncorners = 0;
}

void NavCrowd::ResetMoveTarget(int index) {
  NavCrowdAgent* ag = Agent(index);
  if (!ag) return;
  ag->hasTarget = false;
  ag->partial = false;
  ag->targetRef = 0;
  ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
  ag->ncorners = 0;
  ag->cornersStale = true;
}

void NavCrowd::ReplanLongPaths() {
  int replans = 0;
  dtPolyRef polys[kMaxPathPolys];
  for (int i : active_) {
    NavCrowdAgent& ag = agents_[i];
    if (!ag.hasTarget || ag.corridor.getLastPoly() == ag.targetRef || ag.corridor.getPathCount() > kReplanPolysLeft) {
      continue;
    }
    if (replans++ == kMaxReplansPerUpdate) break;
    int count = 0;
    const dtQueryFilter* filter = &filters_[ag.params.filter];
    const dtStatus status = query_->findPath(ag.corridor.getFirstPoly(), ag.targetRef, ag.npos, ag.targetPos, filter,
                                             polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
      // Keep walking the part we have; its end becomes the target.
      ag.targetRef = ag.corridor.getLastPoly();
      continue;
    }
    float end[3];
    dtVcopy(end, ag.targetPos);
    const bool partial = ag.partial || polys[count - 1] != ag.targetRef;
    if (polys[count - 1] != ag.targetRef) {
      float clamped[3];
      if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], end, clamped, nullptr))) dtVcopy(end, clamped);
    }
    SetPath(i, end, polys, count, polys[count - 1] == ag.targetRef ? ag.targetRef : polys[count - 1], partial);
  }
}

// Keeps the agent's nearest few, sorted by distance (a newcomer goes after
// equals). It bubbles down by swaps: a shifting loop became two library
// memmove calls per insert, the larger part of the neighbour search.
static void InsertNeighbour(NavCrowdAgent& ag, int j, float d2) {
  constexpr int kMax = NavCrowdAgent::kMaxNeighbours;
  int at = ag.nneis;
  if (at == kMax) {
    if (d2 >= ag.neighbourDistSqr[kMax - 1]) return;
    at = kMax - 1;  // the farthest drops out
  } else {
    ++ag.nneis;
  }
  while (at > 0 && ag.neighbourDistSqr[at - 1] > d2) {
    ag.neighbourDistSqr[at] = ag.neighbourDistSqr[at - 1];
    ag.neighbours[at] = ag.neighbours[at - 1];
    --at;
  }
  ag.neighbourDistSqr[at] = d2;
  ag.neighbours[at] = j;
}

void NavCrowd::FindNeighbours() {
  // Sort the agents by cell (row, then column), then gather each agent's
  // nearest row by row: a row's cells within reach are one span of the
  // sorted list, found by a binary search, so no cell is visited on its own.
  const float cs = cellSize_;
  const int count = static_cast<int>(active_.size());
  for (int k = 0; k < count; ++k) {
    const NavCrowdAgent& ag = agents_[active_[k]];
    gridOrder_[k] = {CellKey(Cell(ag.npos[2], cs), Cell(ag.npos[0], cs)), active_[k]};
  }
  std::sort(gridOrder_.begin(), gridOrder_.begin() + count);
  for (int m = 0; m < count; ++m) {
    const NavCrowdAgent& ag = agents_[gridOrder_[m].second];
    gridKeys_[m] = gridOrder_[m].first;
    gridItems_[m] = gridOrder_[m].second;
    // A packed copy of what the search reads, in cell order: the agents
    // themselves are large and scattered.
    gridPoints_[m] = {ag.npos[0], ag.npos[1], ag.npos[2], ag.params.height * 0.5f};
  }
  const int64_t* keys = gridKeys_.data();

  // Rows nearest first, so the list fills early and tightens the reach.
  constexpr int kRowOrder[2 * kRowsEachSide + 1] = {0, -1, 1, -2, 2};
  for (int i : active_) {
    NavCrowdAgent& ag = agents_[i];
    ag.nneis = 0;
    const float rangeSqr = ag.params.collisionQueryRange * ag.params.collisionQueryRange;
    const float halfHeight = ag.params.height * 0.5f;
    const int cx = Cell(ag.npos[0], cs), cz = Cell(ag.npos[2], cs);
    const float fx = ag.npos[0] - static_cast<float>(cx) * cs, fz = ag.npos[2] - static_cast<float>(cz) * cs;
    // Nearest distance from the agent to the columns and rows at offsets -2..2.
    const float gx[5] = {cs + fx, fx, 0.0f, cs - fx, 2.0f * cs - fx};
    const float gz[5] = {cs + fz, fz, 0.0f, cs - fz, 2.0f * cs - fz};
    for (const int dz : kRowOrder) {
      // Once the list is full, only what beats its farthest entry counts.
      float limit = ag.nneis == NavCrowdAgent::kMaxNeighbours
                        ? std::min(rangeSqr, ag.neighbourDistSqr[NavCrowdAgent::kMaxNeighbours - 1])
                        : rangeSqr;
      const float rowGapSqr = gz[dz + 2] * gz[dz + 2];
      if (rowGapSqr > limit) continue;
      int lo = -kRowsEachSide, hi = kRowsEachSide;
      while (lo < 0 && gx[lo + 2] * gx[lo + 2] + rowGapSqr > limit) ++lo;
      while (hi > 0 && gx[hi + 2] * gx[hi + 2] + rowGapSqr > limit) --hi;
      const int64_t last = CellKey(cz + dz, cx + hi);
      for (int m = static_cast<int>(std::lower_bound(keys, keys + count, CellKey(cz + dz, cx + lo)) - keys);
           m < count && keys[m] <= last; ++m) {
        const GridPoint& p = gridPoints_[m];
        const float ddx = p.x - ag.npos[0], ddz = p.z - ag.npos[2];
        const float d2 = ddx * ddx + ddz * ddz;
        if (d2 > limit || std::fabs(p.y - ag.npos[1]) >= halfHeight + p.halfHeight) continue;
        const int j = gridItems_[m];
        if (j == i) continue;
        InsertNeighbour(ag, j, d2);
        if (ag.nneis == NavCrowdAgent::kMaxNeighbours) {
          limit = std::min(rangeSqr, ag.neighbourDistSqr[NavCrowdAgent::kMaxNeighbours - 1]);
        }
      }
    }
  }
}

void NavCrowd::UpdateCorners(NavCrowdAgent& ag, dtNavMeshQuery* q, const dtQueryFilter* filter) {
  bool refresh = ag.cornersStale || ag.ncorners == 0;
  if (!refresh) {
    const float r = ag.params.radius;
    const float moved = Dist2DSqr(ag.npos, ag.cornersFrom);
    const float toCorner = Dist2DSqr(ag.npos, ag.cornerVerts);
    refresh = moved > (kCornerReuseRadii * r) * (kCornerReuseRadii * r) ||
              (moved > 1e-6f && toCorner < (kNearCornerRadii * r) * (kNearCornerRadii * r));
  }
  if (refresh) {
    ag.ncorners =
        ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, NavCrowdAgent::kMaxCorners, q, filter);
    dtVcopy(ag.cornersFrom, ag.npos);
    ag.cornersStale = false;
  }
  const float visStep = kVisibilityEveryRadii * ag.params.radius;
  if (ag.params.optimizeVisibility && ag.ncorners > 0 && Dist2DSqr(ag.npos, ag.visibilityFrom) >= visStep * visStep) {
    dtVcopy(ag.visibilityFrom, ag.npos);
    const CorridorStart before(ag.corridor);
    const float* next = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
    ag.corridor.optimizePathVisibility(next, ag.params.pathOptimizationRange, q, filter);
    if (!(CorridorStart(ag.corridor) == before)) {
      ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, NavCrowdAgent::kMaxCorners,
                                            q, filter);
      dtVcopy(ag.cornersFrom, ag.npos);
    }
  }
}

void NavCrowd::Steer(NavCrowdAgent& ag) const {
  if (!ag.hasTarget || ag.ncorners == 0) {
    dtVset(ag.dvel, 0, 0, 0);
    return;
  }
  float dir[3] = {ag.cornerVerts[0] - ag.npos[0], 0.0f, ag.cornerVerts[2] - ag.npos[2]};
  if (ag.params.anticipateTurns && ag.ncorners > 1) {
    // Swing a little wide of the first corner in proportion to its distance,
    // so the turn onto the next leg starts before the corner.
    const float len0 = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
    float next[3] = {ag.cornerVerts[3] - ag.npos[0], 0.0f, ag.cornerVerts[5] - ag.npos[2]};
    const float len1 = std::sqrt(next[0] * next[0] + next[2] * next[2]);
    if (len1 > 0.001f) {
      dir[0] -= next[0] / len1 * len0 * 0.5f;
      dir[2] -= next[2] / len1 * len0 * 0.5f;
    }
  }
  const float len = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
  if (len < 1e-6f) {
    dtVset(ag.dvel, 0, 0, 0);
    return;
  }
  float speed = ag.params.maxSpeed;
  if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
    // Ease in over the last two radii.
    const float slowDown = ag.params.radius * 2.0f;
    const float toEnd = std::sqrt(Dist2DSqr(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]));
    if (toEnd < slowDown) speed *= toEnd / slowDown;
  }
  dtVset(ag.dvel, dir[0] / len * speed, 0.0f, dir[2] / len * speed);
}

bool NavCrowd::ContactAhead(const NavCrowdAgent& ag) const {
  for (int n = 0; n < ag.nneis; ++n) {
    const NavCrowdAgent& other = agents_[ag.neighbours[n]];
    const float reach = (ag.params.radius + other.params.radius) * kAvoidanceMargin;
    // Closest approach over the horizon with the agent at its desired
    // velocity and the other at its current one.
    const float px = other.npos[0] - ag.npos[0], pz = other.npos[2] - ag.npos[2];
    const float vx = ag.dvel[0] - other.vel[0], vz = ag.dvel[2] - other.vel[2];
    const float vv = vx * vx + vz * vz;
    float t = vv > 1e-8f ? (px * vx + pz * vz) / vv : 0.0f;
    t = std::clamp(t, 0.0f, kAvoidanceHorizon);
    const float cx = px - vx * t, cz = pz - vz * t;
    if (cx * cx + cz * cz < reach * reach) return true;
  }
  return false;
}

void NavCrowd::Avoid(NavCrowdAgent& ag) {
  const dtQueryFilter* filter = &filters_[ag.params.filter];
  const float range = ag.params.collisionQueryRange;
  if (!ag.boundaryValid || Dist2DSqr(ag.npos, ag.boundary.getCenter()) > (range * 0.25f) * (range * 0.25f)) {
    ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, range, query_, filter);
    ag.boundaryValid = true;
  }
  avoidQuery_->reset();
  for (int n = 0; n < ag.nneis; ++n) {
    const NavCrowdAgent& other = agents_[ag.neighbours[n]];
    avoidQuery_->addCircle(other.npos, other.params.radius, other.vel, other.dvel);
  }
  for (int s = 0; s < ag.boundary.getSegmentCount(); ++s) {
    const float* seg = ag.boundary.getSegment(s);
    // Walls the agent stands behind cannot be hit.
    if (dtTriArea2D(ag.npos, seg, seg + 3) < 0.0f) continue;
    avoidQuery_->addSegment(seg, seg + 3);
  }
  const bool cheap = hasFocus_ && Dist2DSqr(ag.npos, focus_) > focusRadiusSqr_;
  ++sampled_;
  if (cheap) ++sampledCheaply_;
  avoidQuery_->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.params.maxSpeed, ag.vel, ag.dvel, ag.nvel,
                                      cheap ? &cheapAvoidParams_ : &avoidParams_);
}

void NavCrowd::ResolveCollisions() {
  // An agent that was not pushed in a round, with no neighbour pushed either,
  // sees the same positions in the next round and again gets no push: only
  // agents next to a moved one are weighed again. Same result, and in a
  // loose crowd the later rounds cost next to nothing.
  for (int iter = 0; iter < kCollisionIterations; ++iter) {
    for (int i : active_) {
      NavCrowdAgent& ag = agents_[i];
      bool due = iter == 0 || pushed_[i] != 0;
      for (int n = 0; n < ag.nneis && !due; ++n) due = pushed_[ag.neighbours[n]] != 0;
      ag.collisionDue = due;
    }
    for (int i : active_) {
      NavCrowdAgent& ag = agents_[i];
      dtVset(ag.disp, 0, 0, 0);
      if (!ag.collisionDue) continue;
      float weight = 0.0f;
      for (int n = 0; n < ag.nneis; ++n) {
        const int j = ag.neighbours[n];
        const NavCrowdAgent& other = agents_[j];
        float diff[3] = {ag.npos[0] - other.npos[0], 0.0f, ag.npos[2] - other.npos[2]};
        const float d2 = diff[0] * diff[0] + diff[2] * diff[2];
        const float reach = ag.params.radius + other.params.radius;
        if (d2 > reach * reach) continue;
        const float d = std::sqrt(d2);
        float push = reach - d;
        if (d < 0.0001f) {
          // On top of each other: part sideways, the lower slot one way.
          diff[0] = i < j ? 1.0f : -1.0f;
          diff[2] = 0.0f;
          push *= 0.5f * kCollisionResolveFactor;
        } else {
          push = push * 0.5f * kCollisionResolveFactor / d;
        }
        ag.disp[0] += diff[0] * push;
        ag.disp[2] += diff[2] * push;
        weight += 1.0f;
      }
      if (weight > 0.0f) {
        ag.disp[0] /= weight;
        ag.disp[2] /= weight;
      }
    }
    bool anyPushed = false;
    for (int i : active_) {
      NavCrowdAgent& ag = agents_[i];
      ag.npos[0] += ag.disp[0];
      ag.npos[2] += ag.disp[2];
      pushed_[i] = ag.disp[0] != 0.0f || ag.disp[2] != 0.0f ? 1 : 0;
      anyPushed = anyPushed || pushed_[i] != 0;
    }
    if (!anyPushed) break;
  }
}

void NavCrowd::Update(float dt) {
  sampled_ = 0;
  sampledCheaply_ = 0;
  active_.clear();
  for (int i = 0; i < maxAgents_; ++i) {
    if (agents_[i].active) active_.push_back(i);
  }
  if (active_.empty()) return;
  float maxRange = 1.0f;
  for (int i : active_) maxRange = std::max(maxRange, agents_[i].params.collisionQueryRange);
  cellSize_ = maxRange / static_cast<float>(kRowsEachSide);
  ReplanLongPaths();

  // Topology optimisation for one due agent, round the slots.
  for (int i : active_) agents_[i].topologyTime += dt;
  for (size_t k = 0; k < active_.size(); ++k) {
    const int i = active_[(static_cast<size_t>(topologyCursor_) + k) % active_.size()];
    NavCrowdAgent& ag = agents_[i];
    if (!ag.hasTarget || ag.topologyTime < kTopologyInterval) continue;
    ag.topologyTime = 0.0f;
    if (ag.corridor.optimizePathTopology(query_, &filters_[ag.params.filter])) ag.cornersStale = true;
    topologyCursor_ = static_cast<int>((static_cast<size_t>(topologyCursor_) + k + 1) % active_.size());
    break;
  }

  FindNeighbours();
  for (int i : active_) {
    NavCrowdAgent& ag = agents_[i];
    if (ag.hasTarget) UpdateCorners(ag, query_, &filters_[ag.params.filter]);
    Steer(ag);
    if (ag.params.avoidance && ag.nneis > 0 && ContactAhead(ag)) {
      Avoid(ag);
    } else {
      dtVcopy(ag.nvel, ag.dvel);
    }
  }
  for (int i : active_) {
    NavCrowdAgent& ag = agents_[i];
    float dv[3];
    dtVsub(dv, ag.nvel, ag.vel);
    const float change = dtVlen(dv);
    const float maxChange = ag.params.maxAcceleration * dt;
    if (change > maxChange && change > 0.0f) dtVscale(dv, dv, maxChange / change);
    dtVadd(ag.vel, ag.vel, dv);
    if (dtVlen(ag.vel) > 0.0001f) {
      dtVmad(ag.npos, ag.npos, ag.vel, dt);
    } else {
      dtVset(ag.vel, 0, 0, 0);
    }
  }
  ResolveCollisions();
  for (int i : active_) {
    NavCrowdAgent& ag = agents_[i];
    // Standing still: nothing to move along the surface.
    if (Dist2DSqr(ag.npos, ag.corridor.getPos()) < 1e-12f && std::fabs(ag.npos[1] - ag.corridor.getPos()[1]) < 1e-6f) {
      dtVcopy(ag.npos, ag.corridor.getPos());
      continue;
    }
    const dtQueryFilter* filter = &filters_[ag.params.filter];
    const dtPolyRef first = ag.corridor.getFirstPoly();
    const dtPolyRef second = ag.corridor.getPathCount() > 1 ? ag.corridor.getPath()[1] : 0;
    ag.corridor.movePosition(ag.npos, query_, filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
    const dtPolyRef now = ag.corridor.getFirstPoly();
    // Stepping into the corridor's next polygon keeps the corners; being
    // pushed off the corridor (new polygons in front) does not.
    if (now != first && now != second) ag.cornersStale = true;
    if (!ag.hasTarget) ag.corridor.reset(now, ag.npos);
  }
}

}  // namespace engine
