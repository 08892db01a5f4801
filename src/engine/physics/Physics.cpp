/*
 * Gives game code the physics queries as static calls: each query finds the current world's
 * PhysicsSystem, passes its arguments on in the same order and returns the answer unchanged. No
 * state is kept here, so two calls in a row may reach different worlds if the current world
 * changes between them. Directions are normalised, radii clamped and results copied in
 * PhysicsSystem, so a change to how a query behaves belongs there.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"

namespace engine {

// Looked up anew on every call, so the reference belongs to whichever world is current at that
// moment; keep it no longer than that world lives. Asking can also add the system: a world that
// has none yet gets one here, even if the caller only wants to read gravity.
PhysicsSystem& Physics::System() { return World::Current().GetOrAddSystem<PhysicsSystem>(); }

// On a miss the system returns false and leaves `hit` as it was, so a record reused between calls
// still shows the earlier result unless the return value is tested.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
  return System().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

// Answers yes or no only. The system still finds the hit in a local record and drops it, so this
// form is no cheaper than the one with a hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return System().Raycast(origin, direction, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return System().Raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
  return System().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

// A count equal to results.size() may mean that more hits existed and were cut off.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().RaycastNonAlloc(origin, direction, results, maxDistance, mask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask,
                       QueryTriggerInteraction triggers) {
  return System().Linecast(start, end, hit, mask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().Linecast(start, end, mask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().SphereCastAll(origin, radius, direction, maxDistance, mask, triggers);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().CapsuleCast(point1, point2, radius, direction, hit, maxDistance, mask, triggers);
}

// orientation comes before maxDistance here, while the sphere and capsule sweeps go straight from
// hit to maxDistance.
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  return System().BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  return System().OverlapSphere(center, radius, mask, triggers);
}

// The pointers written to `results` own nothing, and entries past the returned count keep their
// old values.
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
  return System().OverlapSphereNonAlloc(center, radius, results, mask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask mask,
                                           QueryTriggerInteraction triggers) {
  return System().OverlapBox(center, halfExtents, orientation, mask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().OverlapBoxNonAlloc(center, halfExtents, results, orientation, mask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               LayerMask mask, QueryTriggerInteraction triggers) {
  return System().OverlapCapsule(point0, point1, radius, mask, triggers);
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  return System().CheckSphere(center, radius, mask, triggers);
}

bool Physics::CheckCapsule(const Vector3& start, const Vector3& end, float radius, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  return System().CheckCapsule(start, end, radius, mask, triggers);
}

// Stops at the first collider found, so it does less work than calling OverlapBox and testing for
// an empty vector.
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation, LayerMask mask,
                       QueryTriggerInteraction triggers) {
  return System().CheckBox(center, halfExtents, orientation, mask, triggers);
}

}  // namespace engine
