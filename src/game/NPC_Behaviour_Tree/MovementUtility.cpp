/*
 * Decides whether an entity can be seen from a transform, and looks up components and tagged
 * objects through a cache held by the current world. A sight test goes from cheap to dear: first
 * flat distance and angle, then a line cast whose hit must belong to the target. The layer variant
 * gathers colliders in a sphere, puts each one's entity through that same test and keeps the one
 * closest to the line of view.
 */
#include "NPC_Behaviour_Tree/MovementUtility.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/MovementUtilityCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game {

// Needs a current world; the cache is created there on first use, so each world has its own.
MovementUtilityCache& MovementUtility::Cache() {
  return engine::World::Current().GetOrAddSystem<MovementUtilityCache>();
}

// Does nothing without a world, and does not create a cache just to empty it.
void MovementUtility::ClearCache() {
  if (engine::World* world = engine::World::CurrentOrNull()) {
    if (auto* cache = world->GetSystem<MovementUtilityCache>()) cache->Clear();
  }
}

EntityBase* MovementUtility::EntityOf(engine::GameObject& go) { return Cache().GetComponentForType<EntityBase>(go); }

const std::vector<engine::GameObject*>& MovementUtility::FindGameObjectsWithTag(const std::string& tag) {
  return Cache().FindGameObjectsWithTag(tag);
}

engine::Collider* MovementUtility::ColliderOf(engine::GameObject& go) {
  return Cache().GetComponentForType<engine::Collider>(go);
}

EntityBase* MovementUtility::WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                         float fieldOfViewAngle, float viewDistance, EntityBase* target,
                                         const engine::Vector3& targetOffset, engine::LayerMask ignoreLayerMask) {
  // For callers that do not want the angle; it is measured all the same and dropped.
  float angle = 0.0f;
  return WithinSight(transform, positionOffset, fieldOfViewAngle, viewDistance, target, targetOffset, 0.0f, angle,
                     ignoreLayerMask);
}

EntityBase* MovementUtility::WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                         float fieldOfViewAngle, float viewDistance, EntityBase* target,
                                         const engine::Vector3& targetOffset, float /*angleOffset*/, float& angle,
                                         engine::LayerMask ignoreLayerMask) {
  // Set before the first return, so the caller reads a defined angle even for a null target.
  angle = 0.0f;
  if (!target) return nullptr;
  const engine::Transform& targetTransform = target->GetTransform();
  // The offset is in the transform's local space, so the eye turns and moves with its owner.
  const engine::Vector3 eye = transform.TransformPoint(positionOffset);
  const engine::Vector3 direction = targetTransform.TransformPoint(targetOffset) - eye;
  angle = engine::Vector3::Angle(direction, transform.Forward());
  // Height is left out of the range test but still counts in the angle, which was taken from the
  // full direction.
  engine::Vector3 flat = direction;
  flat.y = 0.0f;
  // The field of view is the full cone: 90 degrees allows 45 to each side, so 44 passes and
  // exactly 45 does not. The distance bound is strict too, and the negated tests turn NaN away.
  if (!(flat.Magnitude() < viewDistance) || !(angle < fieldOfViewAngle * 0.5f)) return nullptr;
  engine::Transform* hit = LineOfSight(transform, positionOffset, *target, targetOffset, ignoreLayerMask);
  return LineOfSightReaches(hit, *target) ? target : nullptr;
}

EntityBase* MovementUtility::WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                         float fieldOfViewAngle, float viewDistance,
                                         std::span<engine::Collider*> overlapColliders,
                                         engine::LayerMask objectLayerMask, const engine::Vector3& targetOffset,
                                         engine::LayerMask ignoreLayerMask) {
  // The buffer's size caps how many colliders can be considered, so with no room there is nothing
  // to look at.
  if (overlapColliders.empty()) return nullptr;
  const int count =
      engine::Physics::OverlapSphereNonAlloc(transform.TransformPoint(positionOffset), viewDistance, overlapColliders,
                                             objectLayerMask, engine::QueryTriggerInteraction::Ignore);
  EntityBase* best = nullptr;
  float bestAngle = 0.0f;
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = overlapColliders[static_cast<size_t>(i)];
    if (!collider) continue;
    // A null entity needs no check here, because the sight test below rejects it.
    EntityBase* candidate = EntityOf(collider->GetGameObject());
    float angle = 0.0f;
    EntityBase* seen = WithinSight(transform, positionOffset, fieldOfViewAngle, viewDistance, candidate, targetOffset,
                                   0.0f, angle, ignoreLayerMask);
    // The smallest angle wins, not the shortest distance: an entity at 10 degrees and 20 units
    // beats one at 15 degrees and 5 units. On equal angles the earlier collider's entity stays.
    if (seen && (!best || angle < bestAngle)) {
      best = seen;
      bestAngle = angle;
    }
  }
  // The buffer is the task's; what it names is not kept past this call.
  std::fill(overlapColliders.begin(), overlapColliders.begin() + count, nullptr);
  return best;
}

// Returns what the line from eye to target hits, which may be the target itself; null means that
// nothing was hit.
engine::Transform* MovementUtility::LineOfSight(const engine::Transform& transform,
                                                const engine::Vector3& positionOffset, const EntityBase& target,
                                                const engine::Vector3& targetOffset,
                                                engine::LayerMask ignoreLayerMask) {
  const engine::Vector3 from = transform.TransformPoint(positionOffset);
  const engine::Vector3 to = target.GetTransform().TransformPoint(targetOffset);
  engine::RaycastHit hit;
  // The mask lists layers to see through, so it is inverted for the cast. Ignoring only layer 2
  // (value 4) leaves all the others blocking.
  const engine::LayerMask blocking(~ignoreLayerMask.value);
  if (!engine::Physics::Linecast(from, to, hit, blocking, engine::QueryTriggerInteraction::Ignore)) return nullptr;
  return hit.collider ? &hit.collider->GetTransform() : nullptr;
}

// Tested both ways, since the collider hit may sit on a child of the target or on a parent above
// it.
bool MovementUtility::IsAncestor(const engine::Transform& a, const engine::Transform& b) {
  return a.IsChildOf(b) || b.IsChildOf(a);
}

// Something hit must be in the target's own hierarchy, otherwise it blocks the view.
bool MovementUtility::LineOfSightReaches(engine::Transform* hit, const EntityBase& target) {
  if (hit) return IsAncestor(*hit, target.GetTransform());
  engine::GameObject& go = target.GetGameObject();
  // With nothing hit, only an active target without a collider counts as seen, as the line had
  // nothing of it to hit. One that has a collider must be hit to be seen.
  return ColliderOf(go) == nullptr && go.ActiveSelf();
}

}  // namespace game
