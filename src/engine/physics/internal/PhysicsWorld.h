#pragma once
// Everything one world's physics knows: the collider proxies (pose, shape,
// flags), their Bullet objects, the rigid bodies, the trigger and collision
// pairs, and the query implementations. PhysicsSystem is its public face.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ProxyGrid.h"
#include "engine/physics/internal/ReceiverCache.h"
#include "engine/physics/internal/ShapeDesc.h"
#include "engine/physics/internal/ShapeGeometry.h"

namespace engine {

class CharacterController;
class Collider;
class Component;
class GameObject;
class PhysicsMessageReceiver;
class Rigidbody;
class Scene;
class Transform;
class World;

namespace detail {

struct ColliderProxy {
  Collider* collider = nullptr;  // null while the slot is free
  CharacterController* controller = nullptr;
  Transform* transform = nullptr;
  Ref<Rigidbody> body;  // attached: on the object or its nearest parent with one
  btCollisionObject* object = nullptr;
  ShapeDesc desc;
  WorldShape shape;  // kind Other for meshes and terrains
  Bounds bounds;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  uint32_t order = 0;  // registration sequence: the order results are reported in
  int dense = -1;      // place in PhysicsWorld::live_
  bool trigger = false;
  bool changed = false;          // moved or reshaped since the last contact pass
  bool shapeDirty = true;        // rebuild the Bullet object at the next sync
  uint64_t seenVersion = ~0ull;  // the transform's change version last synced
  uint64_t seenHierarchy = 0;    // its hierarchy version when `body` was found
  uint32_t watch = 0;            // its transform's entry in PhysicsWorld::watched_
  int nextOnTransform = -1;      // the next proxy of the same transform
  bool dynamic = false;          // a non-kinematic rigidbody drives it
  bool hasBody = false;          // an active rigidbody is attached (collision messages)
  bool bodyOnParent = false;
  bool hasShape = false;
  bool posePending = false;  // Bullet's copy of the pose waits in pendingPoses_
  Vector3 framePosition;     // the pose Bullet gets then
  Quaternion frameRotation;

  int Layer() const;
  GameObject& Object() const;
};

struct QueryFilter {
  uint32_t mask = 0xFFFFFFFFu;
  bool hitTriggers = true;
};

}  // namespace detail

class PhysicsWorld : private TransformWatcher {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  PhysicsSettings settings;
  // Sync moved transforms before every query (off: only before each step
  // and on SyncTransforms()).
  bool autoSyncTransforms = true;

  // Colliders.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ShapeChanged(Collider& collider);
  void TriggerChanged(Collider& collider);
  // A rigidbody on `object` appeared, vanished or switched kinematic.
  void BodiesChanged(GameObject& object);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);

  // Poses. Costs what moved or was reshaped since the last sync: the
  // transforms of the proxies report their own changes (TransformWatcher).
  void SyncAll();
  void SyncIfAuto() {
    if (autoSyncTransforms) SyncAll();
    FlushPoses();
  }
  // Hands Bullet the poses of the controllers that moved since it last
  // asked. Its tree serves rays, sweeps, overlaps and the dynamics step;
  // moves and the contact pass ask the grids, so a scene of walking
  // characters that nobody ray-casts never updates it.
  void FlushPoses();
  // Brings one proxy up to date without consuming the transform's flag.
  void SyncOne(int proxy);
  // A controller placed its own transform: take the new pose as is.
  void ControllerMoved(int proxy, const Vector3& transformPosition);

  // The fixed step: sync, dynamics, contacts, messages.
  void FixedStep(float dt);
  void SceneUnloading(Scene& scene);

  // Queries (world space; `dir` is unit).
  detail::QueryFilter Filter(LayerMask mask, QueryTriggerInteraction interaction) const;
  void RayHits(const Vector3& origin, const Vector3& dir, float maxDistance, const detail::QueryFilter& filter,
               bool firstOnly, std::vector<RaycastHit>& out);
  void SweepHits(const detail::WorldShape& shape, const Vector3& dir, float maxDistance,
                 const detail::QueryFilter& filter, bool firstOnly, std::vector<RaycastHit>& out);
  // Visits overlapping colliders in registration order; return false from `visit` to stop.
  template <class Visit>
  void Overlaps(const detail::WorldShape& shape, const detail::QueryFilter& filter, Visit&& visit);

  // For controllers and tests.
  detail::ColliderProxy& Proxy(int index) { return proxies_[static_cast<size_t>(index)]; }
  const detail::ColliderProxy& Proxy(int index) const { return proxies_[static_cast<size_t>(index)]; }
  detail::BulletWorld& Bullet() { return *bullet_; }
  // Before a controller moves: what moved since the last sync (with manual
  // syncing, nothing: the move refreshes only the candidates it finds).
  void SyncForMove();
  // Solid colliders a controller may bump into inside `box`.
  void GatherBlockers(const Bounds& box, int self, std::vector<int>& out);
  // Separation of a round shape from one proxy (Bullet for meshes and terrains).
  bool Separate(const detail::WorldShape& round, int proxy, detail::Separation& out);
  detail::SweepResult Sweep(const detail::WorldShape& round, const Vector3& dir, float distance, int proxy,
                            float tolerance);
  bool OverlapProxy(const detail::WorldShape& shape, int proxy);
  // A ray against one proxy only.
  bool RayProxy(int proxy, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
                Vector3& normal);
  Vector3 ClosestPoint(int proxy, const Vector3& point);
  World& GetWorld() { return world_; }
  size_t PairCount() const { return pairs_.size(); }
  // Reused by the non-allocating queries.
  std::vector<RaycastHit> hitScratch;

  // Whether any component of the object receives physics messages.
  bool HasReceivers(GameObject& object);
  // Sends OnControllerColliderHit and similar messages to an object's components.
  void SendControllerHits(CharacterController& controller, const std::vector<ControllerColliderHit>& hits);

 private:
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Pair {
    int a = -1;
    int b = -1;
    Ref<Collider> refA;
    Ref<Collider> refB;
    bool trigger = true;
    bool fresh = true;
    bool fromDynamics = false;
    uint64_t seen = 0;
    std::vector<ContactPoint> contacts;  // seen from A (normals point towards A)
  };
  struct Event {
    EventKind kind;
    bool trigger;
    uint8_t gone;  // 1: A left the world (send to B only), 2: B left, 0: both live
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactPoint> contacts;
    uint64_t sortKey;
  };

  static uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<uint32_t>(a < b ? a : b);
    const auto hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(lo) << 32) | hi;
  }
  void UpdateProxy(int index, bool deferBullet = false);
  // The transform reports a change of its world pose: queue it for the next sync.
  void WorldPoseChanged(uint32_t watchId) override;
  void Watch(int index);
  void Unwatch(int index);
  // The proxy's Bullet object is rebuilt at the next sync.
  void MarkReshaped(int index);
  void RebuildObject(int index);
  // Whether this collider gives its object's dynamic body its shape.
  bool DrivesItsBody(const Collider& collider) const;
  void MarkChanged(int index);
  void StepBodies(float dt);
  void ComputePairs();
  void TouchPair(int a, int b, bool trigger, bool fromDynamics, const std::vector<ContactPoint>* contacts);
  bool ContactsBetween(int a, int b, std::vector<ContactPoint>& out);
  void DropPairsOf(int proxy, bool sendExits);
  void Dispatch(std::vector<Event>& events);
  struct Receiver {
    Ref<Component> component;
    PhysicsMessageReceiver* receiver = nullptr;  // valid while `component` is alive
  };
  void Deliver(Collider& self, Collider& other, const Event& event, bool selfIsA);
  GameObject* BodyObjectOf(const Collider& collider) const;
  void CollectReceivers(GameObject& object, std::vector<Receiver>& out);
  std::vector<Receiver>& ReceiverScratch();
  bool PairAllowed(const detail::ColliderProxy& p, const detail::ColliderProxy& q) const;
  bool Accept(const detail::ColliderProxy& p, const detail::QueryFilter& filter) const;
  // Whether a plain pass over every live collider's bounds costs less than
  // walking the broadphase's tree for `box`: so when the box covers a good
  // part of what the colliders span (a sensing sphere over a small arena).
  bool FlatScanPays(const Bounds& box) const;
  // Drops the candidates the filter refuses; `ordered` puts the rest in registration order.
  void KeepAccepted(std::vector<int>& indices, const detail::QueryFilter& filter, bool ordered) const;
  void SortByOrder(std::vector<int>& indices) const;

  // About a move's region (a character and its step reach): it covers one to four cells.
  static constexpr float kGridCell = 2.0f;
  World& world_;
  std::unique_ptr<detail::BulletWorld> bullet_;
  std::vector<detail::ColliderProxy> proxies_;
  std::vector<int> freeProxies_;
  std::vector<int> live_;
  struct FlatBounds {
    Vector3 lo;
    Vector3 hi;
  };
  std::vector<FlatBounds> liveBounds_;  // parallel to live_: each proxy's bounds, for the flat scan
  // One entry per transform with proxies on it (an object may hold several colliders).
  struct WatchedTransform {
    Transform* transform = nullptr;  // null while the entry is free
    int firstProxy = -1;
    bool queued = false;  // in moved_, not synced since
  };
  std::vector<WatchedTransform> watched_;
  std::vector<uint32_t> freeWatched_;
  std::vector<uint32_t> moved_;  // watched_ entries whose world pose changed since the last sync
  std::vector<int> reshaped_;    // proxies to rebuild at the next sync
  std::vector<int> syncScratch_;
  std::vector<int> changed_;
  std::vector<int> pendingPoses_;
  detail::ProxyGrid solidGrid_{kGridCell};
  detail::ProxyGrid triggerGrid_{kGridCell};
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<Event> events_;
  std::vector<Event> pendingExits_;
  std::vector<std::vector<Receiver>> scratch_;  // one list per dispatch depth
  detail::ReceiverCache receiverTypes_;
  std::vector<int> candidates_;
  std::vector<int> queryFound_;
  std::vector<ContactPoint> contactScratch_;
  std::vector<detail::BulletContact> bulletContacts_;  // Bullet's contacts with a mesh or terrain, reused
  uint32_t nextOrder_ = 1;
  uint64_t stamp_ = 0;
  int dispatchDepth_ = 0;
};

template <class Visit>
void PhysicsWorld::Overlaps(const detail::WorldShape& shape, const detail::QueryFilter& filter, Visit&& visit) {
  SyncIfAuto();
  std::vector<int>& found = candidates_;
  found.clear();
  if (FlatScanPays(shape.aabb)) {
    // Our bounds lie within Bullet's (it adds a margin), so the scan finds
    // exactly what the tree and the bounds test below would.
    const Vector3 lo = shape.aabb.min();
    const Vector3 hi = shape.aabb.max();
    for (size_t k = 0; k < live_.size(); ++k) {
      const FlatBounds& b = liveBounds_[k];  // the same test as BoundsTouch
      if (!(b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y && b.lo.z <= hi.z && b.hi.z >= lo.z))
        continue;
      if (Accept(proxies_[static_cast<size_t>(live_[k])], filter)) found.push_back(live_[k]);
    }
  } else {
    bullet_->AabbQuery(shape.aabb, found);
    // Filter before ordering: a layer mask usually leaves a handful of the
    // broadphase's candidates, and only those need the registration order.
    size_t kept = 0;
    for (int index : found) {
      const detail::ColliderProxy& p = proxies_[static_cast<size_t>(index)];
      if (!Accept(p, filter) || !detail::BoundsTouch(p.bounds, shape.aabb)) continue;
      found[kept++] = index;
    }
    found.resize(kept);
  }
  SortByOrder(found);
  for (int index : found) {
    if (!OverlapProxy(shape, index)) continue;
    if (!visit(proxies_[static_cast<size_t>(index)].collider)) return;
  }
}

}  // namespace engine
