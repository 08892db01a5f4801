// Queries of PhysicsWorld: rays, sweeps, overlaps, and the per-proxy tests
// the character controller builds on.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

using detail::ColliderProxy;
using detail::ShapeKind;
using detail::WorldShape;

namespace {
// "Unlimited" queries stop here: far beyond any map, near enough for float precision.
constexpr float kFar = 1.0e5f;
}  // namespace

// The mask is held unsigned so that the shift in Accept is well defined for layer 31 too. Triggers
// count when the caller asks for them, or when the caller leaves it to the global setting and that
// is on; any other choice leaves them out.
detail::QueryFilter PhysicsWorld::Filter(LayerMask mask, QueryTriggerInteraction interaction) const {
  detail::QueryFilter filter;
  filter.mask = static_cast<uint32_t>(mask.value);
  filter.hitTriggers = interaction == QueryTriggerInteraction::Collide ||
                       (interaction == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
  return filter;
}

// Callers go on to read the proxy's shape and object, so a free slot or a collider without a shape
// is refused first.
bool PhysicsWorld::Accept(const ColliderProxy& p, const detail::QueryFilter& filter) const {
  if (!p.collider || !p.hasShape) return false;
  if (p.trigger && !filter.hitTriggers) return false;
  const int layer = p.Layer();
  // The range test comes before the shift because shifting a 32-bit value by 32 or more is
  // undefined. Layer 8 passes a mask of 0x100, since 0x100 >> 8 leaves the lowest bit set.
  return layer >= 0 && layer < 32 && ((filter.mask >> layer) & 1u) != 0;
}

namespace {
// Whether a hit at `distance` by the collider registered `order` comes before the one kept.
bool Nearer(float distance, uint32_t order, float keptDistance, uint32_t keptOrder) {
  // Exact ties go to the earlier registration, so the result does not depend on the order in which
  // the broadphase returns candidates.
  return distance < keptDistance || (distance == keptDistance && order < keptOrder);
}
}  // namespace

void PhysicsWorld::SortByOrder(std::vector<int>& indices) const {
  // Sorting by index would not do: slots are reused, so a late collider can sit at a low index.
  std::sort(indices.begin(), indices.end(), [this](int x, int y) {
    return proxies_[static_cast<size_t>(x)].order < proxies_[static_cast<size_t>(y)].order;
  });
}

// Estimates which share of the world's volume the box covers, as a product of the shares per axis.
// In a world of 100 x 10 x 100, a box covering 50 x 10 x 50 gives 0.5 * 1 * 0.5 = 0.25 and goes to
// the tree; 60 x 10 x 60 gives 0.36 and is scanned flat.
bool PhysicsWorld::FlatScanPays(const Bounds& box) const {
  // A tree walk costs about four times a bounds test per collider it visits;
  // with colliders spread evenly it visits the covered share of them.
  constexpr size_t kAlwaysFlat = 16;
  constexpr float kCoveredShare = 0.3f;
  if (live_.size() <= kAlwaysFlat) return true;
  Bounds world;
  if (!bullet_->TreeBounds(world)) return true;
  const Vector3 lo = Vector3::Max(box.min(), world.min());
  const Vector3 hi = Vector3::Min(box.max(), world.max());
  float share = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float span = world.max()[axis] - world.min()[axis];
    if (hi[axis] < lo[axis]) return false;  // misses everything: the tree says so at once
    // An axis on which the world has practically no thickness is left out, which also avoids
    // dividing by zero.
    if (span > 1e-3f) share *= (hi[axis] - lo[axis]) / span;
  }
  return share >= kCoveredShare;
}

// Compacts the list in place: kept never runs ahead of the element being read, so no unread index
// is overwritten.
void PhysicsWorld::KeepAccepted(std::vector<int>& indices, const detail::QueryFilter& filter, bool ordered) const {
  size_t kept = 0;
  for (int index : indices) {
    if (Accept(proxies_[static_cast<size_t>(index)], filter)) indices[kept++] = index;
  }
  indices.resize(kept);
  if (ordered) SortByOrder(indices);
}

void PhysicsWorld::RayHits(const Vector3& origin, const Vector3& dir, float maxDistance,
                           const detail::QueryFilter& filter, bool firstOnly, std::vector<RaycastHit>& out) {
  SyncIfAuto();
  out.clear();
  // Written as a negated comparison so that a NaN distance is refused as well. A zero direction is
  // dropped here; a usable one is expected to have unit length, because distances are measured as
  // multiples of it.
  if (!(maxDistance >= 0.0f) || dir.SqrMagnitude() < 0.5f) return;
  const float length = std::min(maxDistance, kFar);
  const Vector3 end = origin + dir * length;
  std::vector<int>& found = queryFound_;
  found.clear();
  bullet_->SegmentQuery(origin, end, Vector3::zero, found);
  // A first-hit query can skip the sort, since Nearer settles ties by registration order itself.
  KeepAccepted(found, filter, !firstOnly);
  uint32_t bestOrder = 0;
  for (int index : found) {
    const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    float distance = 0.0f;
    Vector3 normal;
    bool handled = false;
    bool hit = RayPrimitive(origin, dir, length, p.shape, distance, normal, handled);
    // Not handled means there is no primitive test for this shape, so Bullet answers instead, with
    // a fraction of the segment: 0.25 on a length of 40 is a distance of 10.
    if (!handled) {
      float fraction = 0.0f;
      hit = bullet_->RayTest(p.object, origin, end, fraction, normal);
      distance = fraction * length;
    }
    if (!hit) continue;
    if (firstOnly && !out.empty()) {
      // The nearest wins; of equally near ones the first registered.
      if (!Nearer(distance, p.order, out.front().distance, bestOrder)) continue;
      out.clear();
    }
    bestOrder = p.order;
    out.push_back({Ref<Collider>(p.collider), origin + dir * distance, normal, distance});
  }
  if (!firstOnly) {
    // The hits were added in registration order, and the stable sort keeps that order among equal
    // distances.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  }
}

void PhysicsWorld::SweepHits(const WorldShape& shape, const Vector3& dir, float maxDistance,
                             const detail::QueryFilter& filter, bool firstOnly, std::vector<RaycastHit>& out) {
  SyncIfAuto();
  out.clear();
  if (!(maxDistance >= 0.0f)) return;
  const float length = std::min(maxDistance, kFar);
  std::vector<int>& found = queryFound_;
  found.clear();
  // A sweep without length or direction has no segment to follow, so the candidates come from the
  // shape's own box.
  if (length < 1e-6f || dir.SqrMagnitude() < 0.5f) {
    bullet_->AabbQuery(shape.aabb, found);
  } else {
    bullet_->SegmentQuery(shape.aabb.center, shape.aabb.center + dir * length, shape.aabb.extents, found);
  }
  KeepAccepted(found, filter, !firstOnly);
  uint32_t bestOrder = 0;
  for (int index : found) {
    const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    RaycastHit hit;
    bool touched = false;
    // Overlap at the start is tested first for each candidate, because the sweeps below report
    // only what is met along the way.
    const bool overlapping = OverlapProxy(shape, index);
    // With no length to travel, a candidate that does not overlap ends up here too; touched is
    // then false and it is skipped.
    if (length < 1e-6f || overlapping) {
      // Already overlapping where the sweep starts: distance 0, facing back along the sweep.
      touched = overlapping;
      hit.point = ClosestPoint(index, shape.center);
      hit.normal = -dir;
      hit.distance = 0.0f;
    } else if (shape.IsRound()) {
      const detail::SweepResult r = Sweep(shape, dir, length, index, 1e-4f);
      touched = r.hit;
      hit.point = r.point;
      hit.normal = r.normal;
      hit.distance = r.distance;
    } else {
      float fraction = 0.0f;
      touched = bullet_->SweepTest(shape, dir, length, p.object, fraction, hit.normal, hit.point);
      hit.distance = fraction * length;
    }
    if (!touched) continue;
    hit.collider = p.collider;
    if (firstOnly && !out.empty()) {
      if (!Nearer(hit.distance, p.order, out.front().distance, bestOrder)) continue;
      out.clear();
    }
    bestOrder = p.order;
    out.push_back(hit);
  }
  if (!firstOnly) {
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  }
}

// Tries the primitive test first and trusts its answer, hit or miss, once it reports the pair as
// handled. Bullet is asked only for the remaining pairs.
bool PhysicsWorld::OverlapProxy(const WorldShape& shape, int index) {
  const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (!p.hasShape) return false;
  bool handled = false;
  const bool touching = detail::OverlapPrimitives(shape, p.shape, handled);
  if (handled) return touching;
  // The contact test needs a primitive as its first side, so a mesh or terrain cannot be the
  // probe.
  if (shape.kind == ShapeKind::Other) return false;
  return bullet_->ContactTest(shape, p.object, nullptr);
}

bool PhysicsWorld::Separate(const WorldShape& round, int index, detail::Separation& out) {
  const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (SeparateRound(round.a, round.b, round.radius, p.shape, out)) return true;
  std::vector<detail::BulletContact>& contacts = bulletContacts_;
  contacts.clear();
  // Without any contact the distance stays at this huge value, so a caller comparing it with a
  // tolerance sees the shapes as far apart.
  out.distance = 1e30f;
  if (!bullet_->ContactTest(round, p.object, &contacts)) return true;
  for (const auto& c : contacts) {
    // Keeps the deepest contact: negative distances are penetration, so -0.02 wins over 0.01.
    if (c.distance < out.distance) {
      out.distance = c.distance;
      out.normal = c.normalOnB;
      out.pointOnOther = c.pointOnB;
    }
  }
  return true;
}

detail::SweepResult PhysicsWorld::Sweep(const WorldShape& round, const Vector3& dir, float distance, int index,
                                        float tolerance) {
  const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  bool handled = false;
  detail::SweepResult result =
      detail::SweepRound(round.a, round.b, round.radius, dir, distance, p.shape, tolerance, handled);
  if (handled) return result;
  detail::Separation sep;
  // Before Bullet sweeps, the start pose is checked, so that a shape already within tolerance is
  // reported as a start overlap at distance 0 with the separating normal.
  Separate(round, index, sep);
  if (sep.distance <= tolerance) {
    result.hit = true;
    result.startOverlap = true;
    result.distance = 0.0f;
    result.normal = sep.normal;
    result.point = sep.pointOnOther;
    return result;
  }
  float fraction = 0.0f;
  if (bullet_->SweepTest(round, dir, distance, p.object, fraction, result.normal, result.point)) {
    result.hit = true;
    result.distance = fraction * distance;
  }
  return result;
}

Vector3 PhysicsWorld::ClosestPoint(int index, const Vector3& point) {
  const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (p.shape.kind != ShapeKind::Other) return detail::ClosestPointOnPrimitive(p.shape, point);
  // For meshes and terrains this is the closest point of the bounding box, not of the surface.
  return p.bounds.ClosestPoint(point);
}

// Unlike RayHits this neither syncs nor filters, and takes the distance as given: the caller picks
// the proxy and brings it up to date.
bool PhysicsWorld::RayProxy(int index, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                            Vector3& normal) {
  const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (!p.hasShape) return false;
  bool handled = false;
  if (RayPrimitive(origin, dir, maxDistance, p.shape, distance, normal, handled)) return true;
  // Handled without a hit is a final miss; asking Bullet as well would only repeat the test.
  if (handled) return false;
  float fraction = 0.0f;
  if (!bullet_->RayTest(p.object, origin, origin + dir * maxDistance, fraction, normal)) return false;
  distance = fraction * maxDistance;
  return true;
}

// Lists the solids a move of proxy self could run into within the box: not itself, not colliders
// of its own object, not layers it ignores, and not controllers whose collision detection is off.
void PhysicsWorld::GatherBlockers(const Bounds& box, int self, std::vector<int>& out) {
  SyncForMove();
  out.clear();
  solidGrid_.Query(box, out);
  const ColliderProxy& me = proxies_[static_cast<size_t>(self)];
  const int myLayer = me.Layer();
  GameObject* myObject = &me.Object();
  size_t kept = 0;
  for (int index : out) {
    if (index == self) continue;
    ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    if (!p.collider || p.trigger || &p.Object() == myObject) continue;
    if (!settings.LayersCollide(myLayer, p.Layer())) continue;
    if (p.controller && !p.controller->GetDetectCollisions()) continue;
    SyncOne(index);  // with manual syncing, moved since the last sync
    // The grid was asked before SyncOne could move or rebuild the collider, so its bounds are
    // compared with the box once more.
    if (!p.hasShape || !detail::BoundsTouch(p.bounds, box)) continue;
    out[kept++] = index;
  }
  out.resize(kept);
  // A fixed order makes the same move give the same result whatever order the grid returned.
  SortByOrder(out);
}

}  // namespace engine
