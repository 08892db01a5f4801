/*
 * Keeps a proxy for each registered collider and turns transform changes into placed shapes,
 * touching pairs and Enter, Stay and Exit messages. Changes are only queued when they happen, in
 * moved_ and reshaped_; a sync later re-places or rebuilds the proxies and marks them changed.
 * FixedStep runs the order the rest relies on: pending moves, sync, dynamics, pairs, messages. The
 * pair pass tests changed proxies and reads Bullet's manifolds, and carries other pairs over
 * untested. Handlers may change the world while messages go out, so Exits caused by them wait in
 * pendingExits_ until the outermost dispatch ends.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMessageReceiver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

using detail::ColliderProxy;
using detail::DescKind;
using detail::ShapeKind;
using detail::WorldShape;

namespace {

// Bullet centres a height field on its bounds; our terrain starts at the object's origin.
Vector3 HeightFieldFrameOffset(const HeightField& field) {
  // The heights are fractions of size.y, so the vertical centre is the middle between lowest and
  // highest. With size (100, 20, 100) and heights from 0.2 to 0.6 the offset is (50, 8, 50). The
  // list must not be empty, because both iterators are dereferenced.
  const auto [lo, hi] = std::minmax_element(field.heights.begin(), field.heights.end());
  return {field.size.x * 0.5f, (*lo + *hi) * 0.5f * field.size.y, field.size.z * 0.5f};
}

// Compares bit for bit in effect, without tolerance. A rotation and its negated quaternion count
// as different, which costs only an extra update.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p0, const Quaternion& q0) {
  return p.x == p0.x && p.y == p0.y && p.z == p0.z && q.x == q0.x && q.y == q0.y && q.z == q0.z && q.w == q0.w;
}

}  // namespace

// Both accessors go through the collider, so they may be called only on a slot in use.
int detail::ColliderProxy::Layer() const { return collider->GetGameObject().GetLayer(); }
GameObject& detail::ColliderProxy::Object() const { return collider->GetGameObject(); }

PhysicsWorld::PhysicsWorld(World& world)
    : settings(PhysicsSettings::Default()), world_(world), bullet_(std::make_unique<detail::BulletWorld>()) {
  bullet_->pairFilter = [this](int a, int b) {
    // Negative means that an object has no proxy index; such pairs are refused before the table is
    // read. Triggers are refused as well, since their overlaps are found in ComputePairs and need
    // no response.
    if (a < 0 || b < 0) return false;
    const ColliderProxy& p = proxies_[static_cast<size_t>(a)];
    const ColliderProxy& q = proxies_[static_cast<size_t>(b)];
    return p.collider && q.collider && !p.trigger && !q.trigger && PairAllowed(p, q);
  };
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies can outlive the world, so their links back are cleared. With proxy_ at
  // -1, a later ShapeChanged or Remove returns at once.
  for (ColliderProxy& p : proxies_) {
    if (!p.collider) continue;
    if (p.transform->GetWatcher() == static_cast<TransformWatcher*>(this)) p.transform->SetWatcher(nullptr, 0);
    p.collider->world_ = nullptr;
    p.collider->proxy_ = -1;
    bullet_->Destroy(p.object);
  }
  for (Rigidbody* body : bodies_) body->world_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
  // Adding a collider twice changes nothing.
  if (collider.proxy_ >= 0) return;
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  // A reused slot must not carry over flags such as changed or posePending from its last owner.
  p = ColliderProxy{};
  p.collider = &collider;
  p.controller = dynamic_cast<CharacterController*>(&collider);
  p.transform = &collider.GetTransform();
  // The order only grows and is not reused with the slot, so it remains a record of registration
  // when indices are recycled.
  p.order = nextOrder_++;
  // A character controller is kept as solid even if its trigger flag is set.
  p.trigger = collider.IsTrigger() && !p.controller;
  // live_ and liveBounds_ are packed in parallel, and dense is the proxy's position in both.
  // Remove and UpdateProxy rely on the three agreeing.
  p.dense = static_cast<int>(live_.size());
  live_.push_back(index);
  liveBounds_.emplace_back();
  collider.proxy_ = index;
  collider.world_ = this;
  Watch(index);  // before the pose is read: from here on every change is heard
  const Transform& t = *p.transform;
  p.position = t.GetPosition();
  p.rotation = t.GetRotation();
  p.scale = t.GetLossyScale();
  RebuildObject(index);
  // A collider joining a body's object may take over as the body's shape.
  if (p.trigger || p.controller) return;
  // Only an active, non-kinematic body has a driving shape to hand over. Marking is enough here:
  // the next sync rebuilds the colliders and DrivesItsBody decides again.
  if (const Rigidbody* body = collider.GetGameObject().GetComponent<Rigidbody>();
      body && body->IsActiveAndEnabled() && !body->IsKinematic())
    BodiesChanged(collider.GetGameObject());
}

void PhysicsWorld::Remove(Collider& collider) {
  const int index = collider.proxy_;
  if (index < 0 || collider.world_ != this) return;
  // Pairs are keyed by slot index, so they must go before the slot is freed, or they would pass to
  // the next collider that gets it.
  DropPairsOf(index, true);
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  // The body's next collider takes over as its shape, from the pose it has now.
  const bool drove = p.dynamic;
  bullet_->Destroy(p.object);
  solidGrid_.Remove(index);
  triggerGrid_.Remove(index);
  const int dense = p.dense;
  // Fills the gap with the last entry to keep both lists packed. Removing proxy 7 from {4, 7, 9}
  // leaves {4, 9}, and the dense value of 9 changes from 2 to 1. If the removed entry is the last,
  // it is written onto itself and then popped.
  live_[static_cast<size_t>(dense)] = live_.back();
  liveBounds_[static_cast<size_t>(dense)] = liveBounds_.back();
  proxies_[static_cast<size_t>(live_[static_cast<size_t>(dense)])].dense = dense;
  live_.pop_back();
  liveBounds_.pop_back();
  // Unwatch reads the watch id and the list link from the proxy, so it has to run before the slot
  // is reset.
  Unwatch(index);
  p = ColliderProxy{};
  freeProxies_.push_back(index);
  collider.proxy_ = -1;
  collider.world_ = nullptr;
  // Comes after proxy_ is cleared, so the walk over the object's colliders passes over this one
  // and marks only those that remain.
  if (drove) BodiesChanged(collider.GetGameObject());
  // Inside a handler the Exits stay queued, and the outermost Dispatch sends them once its own
  // events are done. Outside one nothing else would send them now, so they go out here.
  if (dispatchDepth_ == 0 && !pendingExits_.empty() && !world_.IsQuitting()) {
    std::vector<Event> exits;
    // Handlers may queue further Exits, so the list is moved out before it is walked.
    exits.swap(pendingExits_);
    Dispatch(exits);
  }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  // Only marks the proxy. The old shape stays in use until the next sync, so several changes in a
  // row cost one rebuild.
  if (collider.proxy_ < 0) return;
  MarkReshaped(collider.proxy_);
}

void PhysicsWorld::TriggerChanged(Collider& collider) {
  if (collider.proxy_ < 0) return;
  const int index = collider.proxy_;
  // A collider turning into a trigger (or back) leaves its old pairs.
  DropPairsOf(index, true);
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  p.trigger = collider.IsTrigger() && !p.controller;
  // The rebuild at the next sync creates the Bullet object anew with the changed flag and takes
  // the proxy out of the grid it no longer belongs to.
  MarkReshaped(index);
  if (dispatchDepth_ == 0 && !pendingExits_.empty() && !world_.IsQuitting()) {
    std::vector<Event> exits;
    exits.swap(pendingExits_);
    Dispatch(exits);
  }
}

void PhysicsWorld::BodiesChanged(GameObject& object) {
  // The colliders of the children belong to the body as well.
  std::vector<Collider*> colliders;
  object.GetComponentsInChildren(colliders, true);
  for (Collider* collider : colliders) {
    // Colliders that are not registered, or belong to another world, are passed over; they read
    // their body when they are added.
    if (collider->proxy_ >= 0 && collider->world_ == this) MarkReshaped(collider->proxy_);
  }
}

void PhysicsWorld::AddBody(Rigidbody& body) {
  // Registering a body again leaves one entry but still marks its colliders, so it also serves to
  // report a changed body.
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
  BodiesChanged(body.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  // The body's colliders are rebuilt at the next sync, when they look up whichever body they are
  // attached to then.
  BodiesChanged(body.GetGameObject());
}

// The first collider of the object, in component order, that is in the world
// and solid: decided by order, not by which proxy happened to be rebuilt first.
bool PhysicsWorld::DrivesItsBody(const Collider& collider) const {
  for (const auto& component : collider.GetGameObject().Components()) {
    const auto* other = dynamic_cast<const Collider*>(component.get());
    if (!other || other->world_ != this || other->proxy_ < 0) continue;
    if (other->IsTrigger() || dynamic_cast<const CharacterController*>(other)) continue;
    // Reached by the first eligible collider, whichever one was asked about, so at most one
    // collider per object gets true.
    return other == &collider;
  }
  return false;
}

// Derives again what depends on the shape, scale, trigger flag or body: the description, the body
// links, the Bullet object and its surface. It uses the cached scale and pose, so callers store
// those first.
void PhysicsWorld::RebuildObject(int index) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  p.desc = detail::ShapeDesc{};
  p.collider->DescribeShape(p.desc);
  Rigidbody* body = p.collider->GetAttachedRigidbody();
  p.body = body;
  // Recorded together with the body, so that SyncOne searches the hierarchy again only after a
  // later change to it.
  p.seenHierarchy = p.transform->HierarchyChangeVersion();
  p.bodyOnParent = body && &body->GetGameObject() != &p.Object();
  // The body stays linked while inactive, but hasBody is then false and the collider pairs like
  // one without a body.
  p.hasBody = body && body->IsActiveAndEnabled();
  // Only colliders on the body's own object drive its dynamics; those on its
  // children follow their transforms and report as part of the body.
  bool dynamic =
      p.hasBody && &body->GetGameObject() == &p.Object() && !body->IsKinematic() && !p.trigger && !p.controller;
  // One shape per dynamic body: the first collider of the object drives it.
  if (dynamic) dynamic = DrivesItsBody(*p.collider);
  p.dynamic = dynamic;
  bullet_->Destroy(p.object);
  // Mass above zero is what makes the Bullet object a dynamic body, so all other colliders pass
  // zero.
  p.object = bullet_->Create(index, p.desc, p.scale, dynamic ? body->GetMass() : 0.0f, p.trigger);
  // A shape that is not usable yet, such as a collider still without a mesh, gives null. The proxy
  // stays registered, and the queries and pair tests skip it by this flag.
  p.hasShape = p.object != nullptr;
  p.shapeDirty = false;
  (p.trigger ? solidGrid_ : triggerGrid_).Remove(index);  // it may have turned into a trigger or back
  if (p.object) {
    if (const auto& material = p.collider->GetSharedMaterial()) {
      bullet_->SetSurface(p.object, material->dynamicFriction, material->bounciness);
    }
  }
  // The new Bullet object has no pose yet, and the bounds may have changed with the shape. Marking
  // it changed then makes the next pair pass test it again, even if it did not move.
  UpdateProxy(index);
  MarkChanged(index);
}

// ---------------------------------------------------------------- poses

void PhysicsWorld::MarkChanged(int index) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  // The flag keeps each proxy in changed_ once; ComputePairs clears the flags and the list
  // together.
  if (p.changed) return;
  p.changed = true;
  changed_.push_back(index);
}

// Places the proxy's shape from its cached transform pose.
void PhysicsWorld::UpdateProxy(int index, bool deferBullet) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  const detail::ShapeDesc& desc = p.desc;
  // Sizes use the absolute scale while the centre offset keeps the sign. With scale.x at -2, a box
  // of width 1 centred at x = 1 becomes 2 wide and sits at x = -2 relative to the object.
  const Vector3 s{std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)};
  const bool upright = desc.upright;
  const Quaternion rotation = upright ? Quaternion::identity : p.rotation;
  const Vector3 scaledCenter = Vector3::Scale(desc.center, p.scale);
  // An upright shape ignores the object's rotation for its offset as well as its axis, so turning
  // the object does not move it.
  const Vector3 center = p.position + (upright ? scaledCenter : p.rotation * scaledCenter);
  Vector3 framePosition = center;
  switch (desc.kind) {
    case DescKind::Sphere:
      // A sphere has to stay round, so the largest scale applies: radius 0.5 under scale (1, 2, 3)
      // becomes 1.5.
      p.shape = WorldShape::Sphere(center, desc.radius * std::max({s.x, s.y, s.z}));
      break;
    case DescKind::Capsule: {
      const int axis = upright ? 1 : desc.direction;
      // The radius follows the larger of the two scales across the capsule's axis, and the length
      // follows the scale along it.
      const float radial = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      const float r = desc.radius * radial;
      // The height includes both caps. With radius 0.5, height 2 and scale 1 the half segment is 1
      // - 0.5 = 0.5; with a scale of 3 along the axis it is 3 - 0.5 = 2.5. A capsule shorter than
      // its own diameter is held at 0 and becomes a sphere.
      const float halfSegment = std::max(0.0f, 0.5f * desc.height * s[axis] - r);
      Vector3 unit;
      unit[axis] = 1.0f;
      const Vector3 dir = upright ? unit : rotation * unit;
      p.shape = WorldShape::Capsule(center - dir * halfSegment, center + dir * halfSegment, r);
      break;
    }
    case DescKind::Box: {
      const Vector3 axes[3] = {rotation * Vector3::right, rotation * Vector3::up, rotation * Vector3::forward};
      // Box takes half extents, hence the 0.5 on the scaled size.
      p.shape = WorldShape::Box(center, axes, Vector3::Scale(desc.size, s) * 0.5f);
      break;
    }
    case DescKind::Mesh:
      p.shape = WorldShape{};
      // Mesh vertices are relative to the object's origin, so the frame is the transform's
      // position and the description's centre plays no part.
      framePosition = p.position;
      break;
    case DescKind::Terrain:
      p.shape = WorldShape{};
      framePosition = p.position;
      if (desc.heights)
        framePosition = p.position + p.rotation * Vector3::Scale(HeightFieldFrameOffset(*desc.heights), p.scale);
      break;
  }
  if (!p.object) {
    // Without an object there is nothing to place, and a point at the transform stands in for the
    // bounds.
    p.bounds = Bounds(p.position, Vector3::zero);
  } else if (deferBullet && p.shape.kind != ShapeKind::Other) {
    // Our own queries read p.shape; Bullet's tree catches up at the next sync.
    p.framePosition = framePosition;
    // Kept for FlushPoses. Several moves before a flush overwrite these values, so Bullet gets the
    // last pose and the proxy is queued once.
    p.frameRotation = rotation;
    if (!p.posePending) {
      p.posePending = true;
      pendingPoses_.push_back(index);
    }
    p.bounds = p.shape.aabb;
  } else {
    // The pose is set right now, so an older one still waiting in pendingPoses_ must not be
    // applied later; FlushPoses skips entries with the flag down.
    p.posePending = false;
    bullet_->SetPose(p.object, framePosition, rotation);
    // Meshes and terrains have no primitive to take a box from. Bullet's box depends on the pose,
    // so SetPose has to come first.
    p.bounds = p.shape.kind == ShapeKind::Other ? bullet_->GetAabb(p.object) : p.shape.aabb;
  }
  (p.trigger ? triggerGrid_ : solidGrid_).Set(index, p.bounds);
  if (p.dense >= 0) liveBounds_[static_cast<size_t>(p.dense)] = {p.bounds.min(), p.bounds.max()};
}

void PhysicsWorld::FlushPoses() {
  for (int index : pendingPoses_) {
    ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    // An entry may be out of date: its collider was removed, it lost its shape, or UpdateProxy has
    // set the pose in the meantime.
    if (!p.collider || !p.posePending || !p.object) continue;
    p.posePending = false;
    bullet_->SetPose(p.object, p.framePosition, p.frameRotation);
  }
  pendingPoses_.clear();
}

// ---------------------------------------------------------------- change tracking

void PhysicsWorld::Watch(int index) {
  // A transform has a single watcher entry however many colliders its object carries. The entry
  // heads a linked list of proxies, chained through nextOnTransform and ended by -1.
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  Transform& t = *p.transform;
  uint32_t id;
  if (t.GetWatcher() == static_cast<TransformWatcher*>(this)) {
    id = t.GetWatchId();  // a second collider on the same object
  } else {
    if (!freeWatched_.empty()) {
      id = freeWatched_.back();
      freeWatched_.pop_back();
    } else {
      id = static_cast<uint32_t>(watched_.size());
      watched_.emplace_back();
    }
    watched_[id] = WatchedTransform{&t, -1, false};
    t.SetWatcher(this, id);
  }
  WatchedTransform& w = watched_[id];
  p.watch = id;
  // Put at the head of the list, so the latest collider comes first; SyncAll sorts anyway, so this
  // order has no effect there.
  p.nextOnTransform = w.firstProxy;
  w.firstProxy = index;
}

void PhysicsWorld::Unwatch(int index) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  WatchedTransform& w = watched_[p.watch];
  // Walks the links rather than the proxies, so the head needs no special case. Taking 3 out of
  // the list 5, 3, 8 writes 8 into the link of proxy 5; taking out 5 writes 3 into firstProxy.
  for (int* link = &w.firstProxy; *link >= 0; link = &proxies_[static_cast<size_t>(*link)].nextOnTransform) {
    if (*link != index) continue;
    *link = p.nextOnTransform;
    break;
  }
  p.nextOnTransform = -1;
  // Other colliders still use this transform, so the entry and the watcher stay.
  if (w.firstProxy >= 0) return;
  // The last collider of this transform left. Should the entry still wait in
  // moved_, the sync passes over it (not queued any more, or queued for the
  // transform that took the entry over, which is as good).
  if (w.transform->GetWatcher() == static_cast<TransformWatcher*>(this)) w.transform->SetWatcher(nullptr, 0);
  w = WatchedTransform{};
  freeWatched_.push_back(p.watch);
}

// Called by the transform when its world pose changes. It only queues the id and reads no pose;
// the work waits for a sync, and a transform reported several times before then is queued once.
void PhysicsWorld::WorldPoseChanged(uint32_t watchId) {
  WatchedTransform& w = watched_[watchId];
  if (w.queued) return;
  w.queued = true;
  moved_.push_back(watchId);
}

void PhysicsWorld::MarkReshaped(int index) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (p.shapeDirty) return;  // already waiting in reshaped_
  p.shapeDirty = true;
  reshaped_.push_back(index);
}

void PhysicsWorld::SyncAll() {
  // Nothing moved and nothing was reshaped since the last sync: every proxy
  // is where its transform is, so a query costs no sync at all.
  if (moved_.empty() && reshaped_.empty()) return;
  std::vector<int>& todo = syncScratch_;
  todo.clear();
  // The size is read again on each turn, so entries added while the loop runs are taken as well.
  for (size_t k = 0; k < moved_.size(); ++k) {
    WatchedTransform& w = watched_[moved_[k]];
    if (!w.queued) continue;
    // Lowered before the pose is read, so a change reported from then on is queued afresh instead
    // of being taken for this one.
    w.queued = false;
    // Reading the pose is what re-arms the transform's report of the next change.
    (void)w.transform->LocalToWorldMatrix();
    for (int i = w.firstProxy; i >= 0; i = proxies_[static_cast<size_t>(i)].nextOnTransform) todo.push_back(i);
  }
  moved_.clear();
  for (int index : reshaped_) {
    // The slot may have been freed since it was marked.
    if (proxies_[static_cast<size_t>(index)].collider) todo.push_back(index);
  }
  reshaped_.clear();
  // In the order of the live list, as a pass over every collider would go:
  // Bullet's tree and pair cache then see the same updates in the same order.
  std::sort(todo.begin(), todo.end(), [this](int a, int b) {
    return proxies_[static_cast<size_t>(a)].dense < proxies_[static_cast<size_t>(b)].dense;
  });
  // A proxy that both moved and was reshaped appears twice. The second call finds the version seen
  // and the shape rebuilt, and returns at once.
  for (int index : todo) SyncOne(index);
}

void PhysicsWorld::SyncOne(int index) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  if (!p.collider) return;
  const Transform& t = *p.transform;
  const uint64_t version = t.WorldChangeVersion();
  if (version == p.seenVersion && !p.shapeDirty) return;
  p.seenVersion = version;
  const Vector3 position = t.GetPosition();
  const Quaternion rotation = t.GetRotation();
  const Vector3 scale = t.GetLossyScale();
  // The Bullet object is created for one scale, so a new scale calls for a rebuild and not just a
  // new pose.
  if (!(scale == p.scale)) p.shapeDirty = true;
  // Moved under another parent (or a parent was): it may belong to another
  // body now. Only then is the hierarchy searched; a move is not a reparenting.
  if (const uint64_t hierarchy = t.HierarchyChangeVersion(); hierarchy != p.seenHierarchy) {
    p.seenHierarchy = hierarchy;
    if (!(p.body == Ref<Rigidbody>(p.collider->GetAttachedRigidbody()))) p.shapeDirty = true;
  }
  // Exact: the engine's == forgives about 0.16 degrees and 0.01 mm, and a
  // dynamic body skipped here would have the game's small turn or nudge
  // overwritten by its own older pose at the next step.
  if (!p.shapeDirty && SamePose(position, rotation, p.position, p.rotation)) return;
  p.position = position;
  p.rotation = rotation;
  p.scale = scale;
  if (p.shapeDirty) {
    RebuildObject(index);
    return;
  }
  // A plain move keeps the Bullet object and only places it anew.
  UpdateProxy(index);
  MarkChanged(index);
}

void PhysicsWorld::SyncForMove() {
  // With automatic syncing off, moves work with the poses of the last sync, and GatherBlockers
  // brings just its candidates up to date.
  if (autoSyncTransforms) SyncAll();
}

void PhysicsWorld::ControllerMoved(int index, const Vector3& transformPosition) {
  ColliderProxy& p = proxies_[static_cast<size_t>(index)];
  // Only the position is taken over; rotation and scale stay as last synced.
  p.position = transformPosition;
  if (p.transform) p.seenVersion = p.transform->WorldChangeVersion();  // our own move is synced
  // A controller can move many times per step, so its Bullet pose is deferred. FlushPoses applies
  // it before the dynamics step or a Bullet pair test.
  UpdateProxy(index, true);
  MarkChanged(index);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep(float dt) {
  // Comes before the sync, so that requested moves are part of the poses the step and the pair
  // pass see.
  for (Rigidbody* body : bodies_) {
    if (body->HasPendingMove()) body->ApplyPendingMove();
  }
  SyncAll();
  if (bullet_->DynamicCount() == 0) {
    // With no dynamic bodies StepBodies returns without calling Bullet's step, so the tree is
    // looked after here instead.
    bullet_->Maintain();
  } else {
    FlushPoses();  // the bodies collide with the controllers where they are now
  }
  StepBodies(dt);
  ComputePairs();
  std::vector<Event> events;
  // Handlers run during Dispatch, so the events are moved to a local list that nothing they call
  // can touch.
  events.swap(events_);
  Dispatch(events);
  events.clear();
  if (events_.empty()) events_.swap(events);  // keep the capacity
}

void PhysicsWorld::StepBodies(float dt) {
  // A step of zero or negative length leaves velocities and pending forces as they are.
  if (bullet_->DynamicCount() == 0 || dt <= 0.0f) return;
  for (int index : live_) {
    ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    if (!p.dynamic || !p.object) continue;
    Rigidbody* body = p.Object().GetComponent<Rigidbody>();
    if (!body) continue;
    detail::BodyState state;
    // The step overwrites the velocity with the result of the collision, so the value from before
    // is kept for the relative velocity in the messages.
    body->velocityBeforeStep_ = body->GetVelocity();
    state.velocity = body->GetVelocity();
    state.angularVelocity = body->GetAngularVelocity();
    const RigidbodyConstraints frozen = body->GetConstraints();
    const auto factor = [frozen](RigidbodyConstraints bit) { return HasFlag(frozen, bit) ? 0.0f : 1.0f; };
    // A frozen axis gets factor 0 and a free one 1, so freezing only Y gives (1, 0, 1).
    const Vector3 linearFactor{factor(RigidbodyConstraints::FreezePositionX),
                               factor(RigidbodyConstraints::FreezePositionY),
                               factor(RigidbodyConstraints::FreezePositionZ)};
    const Vector3 angularFactor{factor(RigidbodyConstraints::FreezeRotationX),
                                factor(RigidbodyConstraints::FreezeRotationY),
                                factor(RigidbodyConstraints::FreezeRotationZ)};
    bullet_->WriteBody(p.object, state, body->TakePendingForce(),
                       body->GetUseGravity() ? settings.gravity : Vector3::zero, body->GetDrag(),
                       body->GetAngularDrag(), linearFactor, angularFactor);
  }
  bullet_->Step(dt);
  // A second pass, because all bodies have to be written before the one common step and can be
  // read back only after it.
  for (int index : live_) {
    ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    if (!p.dynamic || !p.object) continue;
    Rigidbody* body = p.Object().GetComponent<Rigidbody>();
    if (!body) continue;
    const detail::BodyState s = bullet_->ReadBody(p.object);
    body->SetVelocity(s.velocity);
    body->SetAngularVelocity(s.angularVelocity);
    // Bullet reports the centre of the shape, not the object's origin. With centre (0, 1, 0),
    // scale 2 and no rotation, a shape at height 5 puts the transform at height 3.
    const Vector3 offset = s.rotation * Vector3::Scale(p.desc.center, p.scale);
    p.position = s.position - offset;
    p.rotation = s.rotation;
    p.transform->SetPositionAndRotation(p.position, p.rotation);
    // Re-read what the transform made of it (a parent may scale or turn it).
    p.position = p.transform->GetPosition();
    p.rotation = p.transform->GetRotation();
    // Our own write is synced: the next sync passes over this body unless the
    // game moves it (or a parent) before then.
    p.seenVersion = p.transform->WorldChangeVersion();
    // The bounds, the grids and the primitive must follow the new pose before ComputePairs reads
    // them.
    UpdateProxy(index);
    MarkChanged(index);
  }
}

// ---------------------------------------------------------------- pairs

bool PhysicsWorld::PairAllowed(const ColliderProxy& p, const ColliderProxy& q) const {
  if (&p.Object() == &q.Object()) return false;
  // Without the hasBody checks, two colliders that have no body at all would compare as equal and
  // could not pair.
  if (p.hasBody && q.hasBody && p.body == q.body) return false;  // two parts of one body
  return settings.LayersCollide(p.Layer(), q.Layer());
}

bool PhysicsWorld::ContactsBetween(int a, int b, std::vector<ContactPoint>& out) {
  out.clear();
  const ColliderProxy& p = proxies_[static_cast<size_t>(a)];
  const ColliderProxy& q = proxies_[static_cast<size_t>(b)];
  // Skin widths widen the reach, because a controller keeps that gap to what it touches. With a
  // skin of 0.08 against a plain wall, anything up to 0.09 counts as contact.
  const float reach = 0.01f + (p.controller ? p.controller->GetSkinWidth() : 0.0f) +
                      (q.controller ? q.controller->GetSkinWidth() : 0.0f);
  detail::Separation sep;
  // The first collider is the round one, so the normal already points from b towards a, as
  // TouchPair expects.
  if (p.shape.IsRound() && q.shape.kind != ShapeKind::Other &&
      SeparateRound(p.shape.a, p.shape.b, p.shape.radius, q.shape, sep)) {
    if (sep.distance > reach) return false;
    out.push_back({sep.pointOnOther, sep.normal, sep.distance});
    return true;
  }
  if (q.shape.IsRound() && p.shape.kind != ShapeKind::Other &&
      SeparateRound(q.shape.a, q.shape.b, q.shape.radius, p.shape, sep)) {
    if (sep.distance > reach) return false;
    out.push_back({sep.pointOnOther - sep.normal * sep.distance, -sep.normal, sep.distance});
    return true;
  }
  std::vector<detail::BulletContact>& contacts = bulletContacts_;
  contacts.clear();
  // Bullet tests the poses it holds, and a controller's may still be waiting.
  FlushPoses();
  // On this path Bullet decides what touches; the reach above plays no part.
  if (!bullet_->ContactPair(p.object, q.object, &contacts)) return false;
  for (const auto& c : contacts) out.push_back({c.pointOnB, c.normalOnB, c.distance});
  return !out.empty();
}

// Stores each pair once, with the lower slot index as a. Normals point from b towards a, so a call
// with (7, 3) is kept as (3, 7) with its normals negated.
void PhysicsWorld::TouchPair(int a, int b, bool trigger, bool fromDynamics, const std::vector<ContactPoint>* contacts) {
  const bool flip = a > b;
  if (flip) std::swap(a, b);
  auto [it, inserted] = pairs_.try_emplace(PairKey(a, b));
  Pair& pair = it->second;
  // Only a new pair takes references and is marked fresh, which later makes its first event an
  // Enter rather than a Stay.
  if (inserted) {
    pair.a = a;
    pair.b = b;
    pair.refA = proxies_[static_cast<size_t>(a)].collider;
    pair.refB = proxies_[static_cast<size_t>(b)].collider;
    pair.trigger = trigger;
    pair.fresh = true;
  }
  // Carrying the current stamp is what tells the end of ComputePairs that the pair still touches.
  pair.seen = stamp_;
  pair.fromDynamics = fromDynamics;
  if (contacts) {
    pair.contacts = *contacts;
    if (flip) {
      for (ContactPoint& c : pair.contacts) c.normal = -c.normal;
    }
  }
}

void PhysicsWorld::ComputePairs() {
  // A new stamp makes all pairs count as not seen, without a pass to reset them.
  ++stamp_;
  std::vector<int>& found = candidates_;
  // Two colliders that both stayed put cannot start or stop touching, so only changed ones look
  // for partners.
  for (size_t k = 0; k < changed_.size(); ++k) {
    const int index = changed_[k];
    const ColliderProxy& p = proxies_[static_cast<size_t>(index)];
    if (!p.collider || !p.hasShape) continue;
    found.clear();
    // A solid without a rigidbody pairs with triggers only.
    triggerGrid_.Query(p.bounds, found);
    // A collision needs a body on one side. When no body is registered and this is a plain solid,
    // the solids need not be searched.
    if (p.trigger || p.hasBody || !bodies_.empty()) solidGrid_.Query(p.bounds, found);
    for (int j : found) {
      if (j == index) continue;
      const ColliderProxy& q = proxies_[static_cast<size_t>(j)];
      if (!q.collider || !q.hasShape) continue;
      if (q.changed && j < index) continue;  // found by q's own pass
      if (!detail::BoundsTouch(p.bounds, q.bounds) || !PairAllowed(p, q)) continue;
      if (p.trigger || q.trigger) {
        bool handled = false;
        bool touching = detail::OverlapPrimitives(p.shape, q.shape, handled);
        if (!handled)
          touching = OverlapProxy(p.shape.kind != ShapeKind::Other ? p.shape : q.shape,
                                  p.shape.kind != ShapeKind::Other ? j : index);
        if (!handled && p.shape.kind == ShapeKind::Other && q.shape.kind == ShapeKind::Other) {
          // Two meshes or terrains have no probe, so their Bullet objects are tested directly. The
          // poses of such shapes are never deferred, so no flush is needed.
          touching = bullet_->ContactPair(p.object, q.object, nullptr);
        }
        if (touching) TouchPair(index, j, true, false, nullptr);
      } else if ((p.hasBody || q.hasBody) && !p.dynamic && !q.dynamic) {
        if (ContactsBetween(index, j, contactScratch_)) TouchPair(index, j, false, false, &contactScratch_);
      }
    }
  }
  if (bullet_->DynamicCount() > 0) {
    bullet_->ForEachManifold([this](int a, int b, const std::vector<detail::BulletContact>& contacts) {
      if (a < 0 || b < 0) return;
      std::vector<ContactPoint>& points = contactScratch_;
      points.clear();
      for (const auto& c : contacts) points.push_back({c.pointOnB, c.normalOnB, c.distance});
      TouchPair(a, b, false, true, &points);
    });
  }
  events_.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    // A pair not seen in this pass has ended only if it was looked at: one side changed, or it
    // came from the dynamics, whose manifolds are listed anew each time. Otherwise it was never
    // tested and goes on with a Stay.
    const bool involved = proxies_[static_cast<size_t>(pair.a)].changed ||
                          proxies_[static_cast<size_t>(pair.b)].changed || pair.fromDynamics;
    if (pair.seen == stamp_ || !involved) {
      // The sort key holds the registration order of a in the upper 32 bits and that of b in the
      // lower. A pair with orders (1, 900) therefore comes before (2, 5).
      events_.push_back({pair.fresh ? EventKind::Enter : EventKind::Stay, pair.trigger, 0, pair.refA, pair.refB,
                         pair.trigger ? std::vector<ContactPoint>{} : pair.contacts,
                         (static_cast<uint64_t>(proxies_[static_cast<size_t>(pair.a)].order) << 32) |
                             proxies_[static_cast<size_t>(pair.b)].order});
      pair.fresh = false;
      ++it;
    } else {
      events_.push_back({EventKind::Exit,
                         pair.trigger,
                         0,
                         pair.refA,
                         pair.refB,
                         {},
                         (static_cast<uint64_t>(proxies_[static_cast<size_t>(pair.a)].order) << 32) |
                             proxies_[static_cast<size_t>(pair.b)].order});
      it = pairs_.erase(it);
    }
  }
  // Hash order is not an order anyone should see: report by registration.
  std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.sortKey < y.sortKey; });
  // Cleared only now, because the loop over the pairs still needed the flags.
  for (int index : changed_) proxies_[static_cast<size_t>(index)].changed = false;
  changed_.clear();
}

void PhysicsWorld::DropPairsOf(int proxy, bool sendExits) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    if (pair.a != proxy && pair.b != proxy) {
      ++it;
      continue;
    }
    if (sendExits) {
      // The number tells Dispatch which side is leaving, 1 for a and 2 for b, so only the other
      // side hears of the Exit. The references are copied before the pair is erased.
      pendingExits_.push_back(
          {EventKind::Exit, pair.trigger, static_cast<uint8_t>(pair.a == proxy ? 1 : 2), pair.refA, pair.refB, {}, 0});
    }
    it = pairs_.erase(it);
  }
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
  // Both sides inside the unloading scene: no messages into a scene being torn down.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Collider* a = it->second.refA.Get();
    Collider* b = it->second.refB.Get();
    // A collider that is already gone counts as inside. Pairs with one side elsewhere are kept, so
    // the remaining side can still get its Exit when the other is removed.
    const bool aIn = !a || a->GetGameObject().GetScene() == &scene;
    const bool bIn = !b || b->GetGameObject().GetScene() == &scene;
    if (aIn && bIn) {
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- messages

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  // While this is above zero, Remove and TriggerChanged leave their Exits in the queue instead of
  // sending them from within a handler.
  ++dispatchDepth_;
  for (const Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    // An earlier handler may have removed a collider, and Enter or Stay would then be untrue. An
    // Exit still goes out, since leaving the world is often its cause.
    if (e.kind != EventKind::Exit && (a->proxy_ < 0 || b->proxy_ < 0)) continue;
    if (e.gone != 1) Deliver(*a, *b, e, true);
    // The first side's handlers may have destroyed or removed either collider, so both are looked
    // up and checked again before the second side is told.
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) continue;
    if (e.kind != EventKind::Exit && (a->proxy_ < 0 || b->proxy_ < 0)) continue;
    if (e.gone != 2) Deliver(*b, *a, e, false);
  }
  --dispatchDepth_;
  // Only the outermost dispatch drains the queue, and it repeats until handlers stop adding Exits.
  while (dispatchDepth_ == 0 && !pendingExits_.empty() && !world_.IsQuitting()) {
    std::vector<Event> exits;
    exits.swap(pendingExits_);
    Dispatch(exits);
  }
}

namespace {

Vector3 VelocityOf(const Collider& collider) {
  if (const auto* controller = dynamic_cast<const CharacterController*>(&collider)) return controller->GetVelocity();
  if (const Rigidbody* body = collider.GetAttachedRigidbody()) {
    // A dynamic body's velocity has already been changed by the impact when messages go out, so
    // the value from before the step is used. A kinematic body is not changed by the solver, so
    // its current velocity serves.
    return body->IsKinematic() ? body->GetVelocity() : body->GetVelocityBeforeStep();
  }
  return Vector3::zero;
}

}  // namespace

GameObject* PhysicsWorld::BodyObjectOf(const Collider& collider) const {
  const Rigidbody* body = nullptr;
  // A registered collider uses the body linked at its last rebuild, the one its pairs were formed
  // with. One already removed, as during an Exit, has no proxy and looks its body up.
  if (collider.world_ == this && collider.proxy_ >= 0) {
    body = proxies_[static_cast<size_t>(collider.proxy_)].body.Get();
  } else {
    body = collider.GetAttachedRigidbody();
  }
  return body ? &body->GetGameObject() : nullptr;
}

void PhysicsWorld::CollectReceivers(GameObject& object, std::vector<Receiver>& out) {
  for (const auto& component : object.Components()) {
    if (component->IsDestroyRequested()) continue;
    // Appends without clearing, so Deliver can gather from the collider's object and its body's
    // object in one list. The reference is kept beside the receiver pointer to show whether the
    // component still exists when its turn comes.
    if (PhysicsMessageReceiver* receiver = receiverTypes_.Find(*component)) {
      out.push_back({Ref<Component>(component.get()), receiver});
    }
  }
}

bool PhysicsWorld::HasReceivers(GameObject& object) {
  for (const auto& component : object.Components()) {
    // Stops at the first receiver, for callers that need only a yes or no.
    if (!component->IsDestroyRequested() && receiverTypes_.Find(*component)) return true;
  }
  return false;
}

std::vector<PhysicsWorld::Receiver>& PhysicsWorld::ReceiverScratch() {
  if (scratch_.size() < static_cast<size_t>(dispatchDepth_)) scratch_.resize(static_cast<size_t>(dispatchDepth_));
  // Each nesting level has its own list, so a dispatch started by a handler does not clear the one
  // being walked. The depth must be raised first: at depth 1 the list is entry 0, and at depth 0
  // the index would be invalid.
  std::vector<Receiver>& targets = scratch_[static_cast<size_t>(dispatchDepth_ - 1)];
  targets.clear();
  return targets;
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, const Event& event, bool selfIsA) {
  std::vector<Receiver>& targets = ReceiverScratch();
  GameObject& own = self.GetGameObject();
  CollectReceivers(own, targets);
  // A collider on a child of a rigidbody is part of that body: the body's
  // object hears of its contacts too.
  if (GameObject* bodyObject = BodyObjectOf(self); bodyObject && bodyObject != &own) {
    CollectReceivers(*bodyObject, targets);
  }
  if (targets.empty()) return;
  const Ref<Collider> selfRef(&self);
  const Ref<Collider> otherRef(&other);
  Collision collision;
  // Built once and shared by all receivers. Trigger messages carry only the other collider, so
  // they skip this work.
  if (!event.trigger) {
    collision.collider = &other;
    collision.thisCollider = &self;
    collision.contacts = event.contacts;
    // The stored normals point towards a, so they are turned around for b: each side sees normals
    // pointing towards itself.
    if (!selfIsA) {
      for (ContactPoint& c : collision.contacts) c.normal = -c.normal;
    }
    // The other's motion as seen from this side: falling at (0, -5, 0) onto a resting floor gives
    // (0, 5, 0).
    collision.relativeVelocity = VelocityOf(other) - VelocityOf(self);
  }
  for (const Receiver& target : targets) {
    // A handler may destroy the component of a later target; that one is skipped and the rest
    // still get the message.
    if (!target.component.Get()) continue;
    Collider* o = otherRef.Get();
    // Once either collider is gone there is nothing left to report, so the remaining targets are
    // dropped too.
    if (!o || !selfRef.Get()) break;
    PhysicsMessageReceiver& receiver = *target.receiver;
    if (event.trigger) {
      switch (event.kind) {
        case EventKind::Enter:
          receiver.OnTriggerEnter(*o);
          break;
        case EventKind::Stay:
          receiver.OnTriggerStay(*o);
          break;
        case EventKind::Exit:
          receiver.OnTriggerExit(*o);
          break;
      }
    } else {
      switch (event.kind) {
        case EventKind::Enter:
          receiver.OnCollisionEnter(collision);
          break;
        case EventKind::Stay:
          receiver.OnCollisionStay(collision);
          break;
        case EventKind::Exit:
          receiver.OnCollisionExit(collision);
          break;
      }
    }
  }
}

void PhysicsWorld::SendControllerHits(CharacterController& controller, const std::vector<ControllerColliderHit>& hits) {
  if (hits.empty()) return;
  // Raised although no event list is running, so that Exits caused by the handlers wait until the
  // hits are delivered; the loop at the end then sends them.
  ++dispatchDepth_;
  std::vector<Receiver>& targets = ReceiverScratch();
  CollectReceivers(controller.GetGameObject(), targets);
  if (!targets.empty()) {
    std::vector<Receiver> local;
    local.swap(targets);  // handlers may move nested controllers
    const Ref<CharacterController> self(&controller);
    for (const ControllerColliderHit& hit : hits) {
      const Ref<Collider> other(hit.collider);
      for (const Receiver& target : local) {
        if (!target.component.Get()) continue;
        // If the hit collider is gone, only this hit is dropped. If the controller itself is gone,
        // the same check ends each later hit as well.
        if (!self.Get() || !other.Get()) break;
        target.receiver->OnControllerColliderHit(hit);
      }
    }
    local.swap(targets);
  }
  --dispatchDepth_;
  while (dispatchDepth_ == 0 && !pendingExits_.empty() && !world_.IsQuitting()) {
    std::vector<Event> exits;
    exits.swap(pendingExits_);
    Dispatch(exits);
  }
}

}  // namespace engine
