/*
 * Declares the queries with their default arguments and defines the short settings calls inline,
 * all of them going through System(), the one place where the world is chosen. Settings changed
 * here go to that world's own copy and do not reach PhysicsSettings::Default(). A plain cast gives
 * one hit, an All form a vector, a NonAlloc form fills the caller's span and a Check form gives
 * only a bool. Defaults stand here alone, since C++ does not allow the definitions to repeat them.
 */
#pragma once
// Static facade over the current world's PhysicsSystem, for game code that
// does not hold the world: Physics::Raycast(...), Physics::OverlapSphere(...).
// See PhysicsSystem.h for what each query reports.

#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Every member is static and there is no data, so no object is needed. Limits on nested or
// parallel use come from the PhysicsSystem behind it, where several queries share one scratch
// vector.
class Physics {
 public:
  // Use it to reach what has no shortcut here, such as GetSettings() or SetAutoSyncTransforms().
  static PhysicsSystem& System();
  static Vector3 GetGravity() { return System().GetGravity(); }
  // The vector is stored as given, so its length is the strength and its sign matters: down is
  // negative y.
  static void SetGravity(const Vector3& gravity) { System().SetGravity(gravity); }
  // Works both ways round: ignoring (8, 9) also ignores (9, 8). Passing false lets the pair
  // collide again, and a layer outside 0-31 leaves the matrix unchanged.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    System().IgnoreLayerCollision(layerA, layerB, ignore);
  }
  // False for a layer outside 0-31, so false alone does not prove that the two layers collide.
  static bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return System().GetIgnoreLayerCollision(layerA, layerB);
  }
  // Runs the world's SyncAll at once, without looking at the auto-sync setting.
  static void SyncTransforms() { System().SyncTransforms(); }

  // Rays. Rays starting inside a collider do not hit it. Direction need not be unit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Arguments fill from the left, so a mask needs the distance before it: Raycast(origin,
  // direction, Mathf::Infinity, mask).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Takes the ray's origin and direction apart and is otherwise the same query; maxDistance counts
  // world units whatever length the direction has.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            LayerMask mask = LayerMask::Everything(),
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Nearest hits into `results` (no allocation once warm); returns how many.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The reach is the distance between the points, so there is no maxDistance. Points closer than
  // 1e-6 return false without a query, and `hit` is then left alone.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       LayerMask mask = LayerMask::Everything(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, LayerMask mask = LayerMask::Everything(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Sweeps. A collider already overlapping the start is hit at distance 0
  // (normal against the sweep); a zero-length sweep reports exactly the
  // overlaps, in the order the overlap queries give.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = Mathf::Infinity,
                                               LayerMask mask = LayerMask::Everything(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A negative radius counts as 0, as in every sphere and capsule query here.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = Mathf::Infinity,
                          LayerMask mask = LayerMask::Everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // halfExtents run from the centre to the faces: (0.5, 0.5, 0.5) is a cube of side 1. To limit
  // the distance, the orientation must be passed too.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion::identity, float maxDistance = Mathf::Infinity,
                      LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Overlaps, in collider registration order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Stops once `results` is full, so it keeps the colliders registered first, not the nearest
  // ones. An empty span returns 0.
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   LayerMask mask = LayerMask::Everything(),
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity,
                                           LayerMask mask = LayerMask::Everything(),
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation = Quaternion::identity,
                                LayerMask mask = LayerMask::Everything(),
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               LayerMask mask = LayerMask::Everything(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The Check queries give no collider back; use the matching Overlap query to learn which one was
  // touched.
  static bool CheckSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::Everything(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                           LayerMask mask = LayerMask::Everything(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity, LayerMask mask = LayerMask::Everything(),
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
