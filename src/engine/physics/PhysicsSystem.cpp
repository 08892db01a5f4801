/*
 * Turns the public physics calls into ray, sweep and overlap tests on the PhysicsWorld it owns. A
 * query normalises its direction or builds a WorldShape, has Filter combine the mask and trigger
 * option, then calls RayHits, SweepHits or Overlaps. Single-hit casts and RaycastNonAlloc gather
 * into the world's shared hitScratch and copy out before returning, while the All forms fill their
 * own vector. Overlap queries receive colliders one at a time through a callback whose return
 * value says whether to go on. Settings are read and written directly in the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

using detail::WorldShape;

namespace {

// The axes are the box's right, up and forward turned into world space, in the same x, y, z order
// as the half sizes; changing one order alone would pair lengths with the wrong axes. Extents lose
// their sign, so (-1, 2, 0.5) gives the same box as (1, 2, 0.5).
WorldShape BoxShape(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
  const Vector3 axes[3] = {orientation * Vector3::right, orientation * Vector3::up, orientation * Vector3::forward};
  const Vector3 half{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  return WorldShape::Box(center, axes, half);
}

// Takes the front entry as the answer, so it relies on the search putting the nearest hit first.
// With no hits, `hit` is not written.
bool FirstHit(std::vector<RaycastHit>& hits, RaycastHit& hit) {
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace

// Keeps a reference to the World, which must therefore outlive this system.
PhysicsSystem::PhysicsSystem(World& world) : owner_(world), world_(std::make_unique<PhysicsWorld>(world)) {}
// Defined here because destroying the owned PhysicsWorld needs its full type, which the internal
// header brings in.
PhysicsSystem::~PhysicsSystem() = default;

// The step length is read each time, so a changed fixedDeltaTime counts from the next step.
void PhysicsSystem::OnFixedStep() { world_->FixedStep(owner_.GetTime().fixedDeltaTime); }
void PhysicsSystem::OnSceneUnloading(Scene& scene) { world_->SceneUnloading(scene); }

// A live, writable reference: edits through it need no setter and touch this world only.
PhysicsSettings& PhysicsSystem::GetSettings() { return world_->settings; }
Vector3 PhysicsSystem::GetGravity() const { return world_->settings.gravity; }
void PhysicsSystem::SetGravity(const Vector3& gravity) { world_->settings.gravity = gravity; }
void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  world_->settings.IgnoreLayerCollision(layerA, layerB, ignore);
}
bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return world_->settings.GetIgnoreLayerCollision(layerA, layerB);
}
bool PhysicsSystem::GetQueriesHitTriggers() const { return world_->settings.queriesHitTriggers; }
void PhysicsSystem::SetQueriesHitTriggers(bool hit) { world_->settings.queriesHitTriggers = hit; }
bool PhysicsSystem::GetAutoSyncTransforms() const { return world_->autoSyncTransforms; }
void PhysicsSystem::SetAutoSyncTransforms(bool autoSync) { world_->autoSyncTransforms = autoSync; }
void PhysicsSystem::SyncTransforms() { world_->SyncAll(); }
size_t PhysicsSystem::ActivePairCount() const { return world_->PairCount(); }

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                            Mask mask, Qti triggers) {
  // The scratch vector belongs to the world and is reused to spare an allocation per query. Its
  // contents last only until the next query that uses it, so the hit is copied out before
  // returning.
  std::vector<RaycastHit>& hits = world_->hitScratch;
  // The direction is made unit length so that distances are in world units: (0, 0, 10) with
  // maxDistance 5 reaches 5 units, not 50. The flag is true where one hit is wanted and false
  // where all are collected.
  world_->RayHits(origin, direction.Normalized(), maxDistance, world_->Filter(mask, triggers), true, hits);
  return FirstHit(hits, hit);
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, Mask mask,
                            Qti triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, Mask mask, Qti triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                  Mask mask, Qti triggers) {
  std::vector<RaycastHit> hits;
  world_->RayHits(origin, direction.Normalized(), maxDistance, world_->Filter(mask, triggers), false, hits);
  return hits;
}

int PhysicsSystem::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                                   float maxDistance, Mask mask, Qti triggers) {
  std::vector<RaycastHit>& hits = world_->hitScratch;
  world_->RayHits(origin, direction.Normalized(), maxDistance, world_->Filter(mask, triggers), false, hits);
  // All hits are gathered before the cut, so the nearest are the ones kept: 7 hits with room for 4
  // return 4. With an empty span the search still runs and the result is 0.
  const size_t count = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), count, results.begin());
  return static_cast<int>(count);
}

bool PhysicsSystem::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, Mask mask, Qti triggers) {
  const Vector3 delta = end - start;
  const float length = delta.Magnitude();
  // Without this test, coinciding points would divide by zero below. From (0, 0, 0) to (0, 0, 5)
  // the ray gets direction (0, 0, 1) and reach 5, so hit.distance counts from start.
  if (length < 1e-6f) return false;
  return Raycast(start, delta / length, hit, length, mask, triggers);
}

bool PhysicsSystem::Linecast(const Vector3& start, const Vector3& end, Mask mask, Qti triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, mask, triggers);
}

bool PhysicsSystem::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                               float maxDistance, Mask mask, Qti triggers) {
  std::vector<RaycastHit>& hits = world_->hitScratch;
  world_->SweepHits(WorldShape::Sphere(origin, std::max(radius, 0.0f)), direction.Normalized(), maxDistance,
                    world_->Filter(mask, triggers), true, hits);
  return FirstHit(hits, hit);
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                     float maxDistance, Mask mask, Qti triggers) {
  std::vector<RaycastHit> hits;
  world_->SweepHits(WorldShape::Sphere(origin, std::max(radius, 0.0f)), direction.Normalized(), maxDistance,
                    world_->Filter(mask, triggers), false, hits);
  return hits;
}

bool PhysicsSystem::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                RaycastHit& hit, float maxDistance, Mask mask, Qti triggers) {
  std::vector<RaycastHit>& hits = world_->hitScratch;
  // A negative radius becomes 0, which leaves the bare segment between the points to be swept.
  world_->SweepHits(WorldShape::Capsule(point1, point2, std::max(radius, 0.0f)), direction.Normalized(), maxDistance,
                    world_->Filter(mask, triggers), true, hits);
  return FirstHit(hits, hit);
}

bool PhysicsSystem::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                            RaycastHit& hit, const Quaternion& orientation, float maxDistance, Mask mask,
                            Qti triggers) {
  std::vector<RaycastHit>& hits = world_->hitScratch;
  world_->SweepHits(BoxShape(center, halfExtents, orientation), direction.Normalized(), maxDistance,
                    world_->Filter(mask, triggers), true, hits);
  return FirstHit(hits, hit);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vector3& center, float radius, Mask mask, Qti triggers) {
  std::vector<Collider*> out;
  // Returning true asks for the next collider, so every match is gathered. The pointers are raw
  // and, unlike the handle in RaycastHit, do not turn null when a collider is destroyed.
  world_->Overlaps(WorldShape::Sphere(center, std::max(radius, 0.0f)), world_->Filter(mask, triggers),
                   [&](Collider* c) {
                     out.push_back(c);
                     return true;
                   });
  return out;
}

int PhysicsSystem::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, Mask mask,
                                         Qti triggers) {
  size_t count = 0;
  // Must come before the search: the callback writes first and tests for room afterwards, so an
  // empty span would be written past its end.
  if (results.empty()) return 0;
  world_->Overlaps(WorldShape::Sphere(center, std::max(radius, 0.0f)), world_->Filter(mask, triggers),
                   [&](Collider* c) {
                     results[count++] = c;
                     // False once the span is full. With room for 2, the first match gives 1 < 2
                     // and goes on, the second gives 2 < 2 and stops.
                     return count < results.size();
                   });
  return static_cast<int>(count);
}

std::vector<Collider*> PhysicsSystem::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                 const Quaternion& orientation, Mask mask, Qti triggers) {
  std::vector<Collider*> out;
  world_->Overlaps(BoxShape(center, halfExtents, orientation), world_->Filter(mask, triggers), [&](Collider* c) {
    out.push_back(c);
    return true;
  });
  return out;
}

int PhysicsSystem::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                      const Quaternion& orientation, Mask mask, Qti triggers) {
  size_t count = 0;
  if (results.empty()) return 0;
  world_->Overlaps(BoxShape(center, halfExtents, orientation), world_->Filter(mask, triggers), [&](Collider* c) {
    results[count++] = c;
    return count < results.size();
  });
  return static_cast<int>(count);
}

std::vector<Collider*> PhysicsSystem::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                     Mask mask, Qti triggers) {
  std::vector<Collider*> out;
  world_->Overlaps(WorldShape::Capsule(point0, point1, std::max(radius, 0.0f)), world_->Filter(mask, triggers),
                   [&](Collider* c) {
                     out.push_back(c);
                     return true;
                   });
  return out;
}

bool PhysicsSystem::CheckSphere(const Vector3& center, float radius, Mask mask, Qti triggers) {
  // One match settles the answer, so the callback returns false at once to end the search.
  bool any = false;
  world_->Overlaps(WorldShape::Sphere(center, std::max(radius, 0.0f)), world_->Filter(mask, triggers), [&](Collider*) {
    any = true;
    return false;
  });
  return any;
}

bool PhysicsSystem::CheckCapsule(const Vector3& start, const Vector3& end, float radius, Mask mask, Qti triggers) {
  bool any = false;
  world_->Overlaps(WorldShape::Capsule(start, end, std::max(radius, 0.0f)), world_->Filter(mask, triggers),
                   [&](Collider*) {
                     any = true;
                     return false;
                   });
  return any;
}

bool PhysicsSystem::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             Mask mask, Qti triggers) {
  bool any = false;
  // Uses BoxShape as BoxCast and OverlapBox do, so the same arguments describe the same box in all
  // of them.
  world_->Overlaps(BoxShape(center, halfExtents, orientation), world_->Filter(mask, triggers), [&](Collider*) {
    any = true;
    return false;
  });
  return any;
}

}  // namespace engine
