#pragma once
// The physics of one world. Runs in the fixed step (World::Frame step 4,
// after every FixedUpdate): apply kinematic moves, sync moved transforms,
// step the dynamic bodies, compute trigger and collision pairs, then send
// OnTrigger*/OnCollision* to every component of both objects.
// Created on first use by any collider or rigidbody (or by the Physics facade).

#include <memory>
#include <span>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class PhysicsWorld;
class World;

class PhysicsSystem final : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void OnFixedStep() override;
  void OnSceneUnloading(Scene& scene) override;

  // Settings (a copy of PhysicsSettings::Default() taken at creation).
  PhysicsSettings& GetSettings();
  Vector3 GetGravity() const;
  void SetGravity(const Vector3& gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool GetQueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  // When true (default) every query first syncs moved transforms.
  bool GetAutoSyncTransforms() const;
  void SetAutoSyncTransforms(bool autoSync);
  void SyncTransforms();

  static constexpr float kInfinity = Mathf::Infinity;
  using Mask = LayerMask;
  using Qti = QueryTriggerInteraction;

  // Rays. Rays starting inside a collider do not hit it. Direction need not be unit.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, Mask mask = Mask::Everything(),
               Qti triggers = Qti::UseGlobal);
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                     Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  // Nearest hits into `results` (no allocation once warm); returns how many.
  int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                      float maxDistance = kInfinity, Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, Mask mask = Mask::Everything(),
                Qti triggers = Qti::UseGlobal);
  bool Linecast(const Vector3& start, const Vector3& end, Mask mask = Mask::Everything(),
                Qti triggers = Qti::UseGlobal);

  // Sweeps. A collider already overlapping the start is hit at distance 0
  // (normal against the sweep); a zero-length sweep reports exactly the
  // overlaps, in the order the overlap queries give.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance = kInfinity, Mask mask = Mask::Everything(),
                                        Qti triggers = Qti::UseGlobal);
  bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                   RaycastHit& hit, float maxDistance = kInfinity, Mask mask = Mask::Everything(),
                   Qti triggers = Qti::UseGlobal);
  bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
               const Quaternion& orientation = Quaternion::identity, float maxDistance = kInfinity,
               Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);

  // Overlaps, in collider registration order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, Mask mask = Mask::Everything(),
                                       Qti triggers = Qti::UseGlobal);
  int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                            Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& orientation = Quaternion::identity,
                                    Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                         const Quaternion& orientation = Quaternion::identity, Mask mask = Mask::Everything(),
                         Qti triggers = Qti::UseGlobal);
  std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                        Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  bool CheckSphere(const Vector3& center, float radius, Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);
  bool CheckCapsule(const Vector3& start, const Vector3& end, float radius, Mask mask = Mask::Everything(),
                    Qti triggers = Qti::UseGlobal);
  bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Quaternion::identity,
                Mask mask = Mask::Everything(), Qti triggers = Qti::UseGlobal);

  // Live trigger and collision pairs (diagnostics, benchmarks).
  size_t ActivePairCount() const;

  PhysicsWorld& Internal() { return *world_; }

 private:
  World& owner_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
