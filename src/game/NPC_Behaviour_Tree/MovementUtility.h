#pragma once
// Field-of-view, distance and line-of-sight tests on entities for the
// sensing tasks. Distances in the sight test are horizontal: an enemy sees a
// target high above it as near. Component lookups go through the world's
// MovementUtilityCache.

#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EntityBase;
class MovementUtilityCache;

class MovementUtility {
 public:
  // The target when seen from the owner's eye (`positionOffset` in the
  // owner's space) aiming at `targetOffset` in the target's space; else null.
  static EntityBase* WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                 float fieldOfViewAngle, float viewDistance, EntityBase* target,
                                 const engine::Vector3& targetOffset, engine::LayerMask ignoreLayerMask);
  // As above; `angle` is always written: the angle between the eye's forward
  // direction and the target (0 without a target). The sight test measures
  // from the eye's own forward direction, so `angleOffset` turns nothing.
  static EntityBase* WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                 float fieldOfViewAngle, float viewDistance, EntityBase* target,
                                 const engine::Vector3& targetOffset, float angleOffset, float& angle,
                                 engine::LayerMask ignoreLayerMask);
  // The seen entity with the smallest angle among the colliders on
  // `objectLayerMask` within `viewDistance` of the eye (triggers not
  // counted; at most as many as `overlapColliders` holds).
  static EntityBase* WithinSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                 float fieldOfViewAngle, float viewDistance,
                                 std::span<engine::Collider*> overlapColliders, engine::LayerMask objectLayerMask,
                                 const engine::Vector3& targetOffset, engine::LayerMask ignoreLayerMask);

  // The transform of the first thing between eye point and aim point, or null.
  static engine::Transform* LineOfSight(const engine::Transform& transform, const engine::Vector3& positionOffset,
                                        const EntityBase& target, const engine::Vector3& targetOffset,
                                        engine::LayerMask ignoreLayerMask);
  // True when either transform is the other or lies below it.
  static bool IsAncestor(const engine::Transform& a, const engine::Transform& b);
  // A line hit that counts as seeing `target`: the hit is the target, a part
  // of it, or something it belongs to; with no hit, a target without a
  // collider of its own on an active object.
  static bool LineOfSightReaches(engine::Transform* hit, const EntityBase& target);

  static EntityBase* EntityOf(engine::GameObject& go);
  // The active objects with `tag`, searched once per frame (see MovementUtilityCache).
  static const std::vector<engine::GameObject*>& FindGameObjectsWithTag(const std::string& tag);
  static engine::Collider* ColliderOf(engine::GameObject& go);

  static void ClearCache();
  static void DrawLineOfSight() {}

 private:
  static MovementUtilityCache& Cache();
};

}  // namespace game
