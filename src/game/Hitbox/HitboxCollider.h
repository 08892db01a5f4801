#pragma once
// The component beside a skill's trigger collider. It turns contacts into
// hit reports to the skill (delivered through the entity that was hit),
// remembers whom the open window has hit so each entity is hit once per
// window, and reports touches of the ground and player layers apart.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class EntityBase;
class SkillBaseObjectPart;

class HitboxCollider : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<HitboxCollider>& type);

  bool IsCanColliderGround = false;
  bool IsCanColliderPlayer = false;
  engine::Ref<SkillBaseObjectPart> skill;
  int subSkillOrder = -1;
  std::vector<std::string> collidingEntitiesID;
  engine::Ref<engine::Transform> hitboxTransform;
  engine::Ref<engine::Transform> custom_touch_point;

  bool IsTargetInHitbox(const EntityBase& target) const;
  void ClearAllCollidingObjectList() { collidingEntitiesID.clear(); }
  void GroundCall(const engine::Vector3& hit_pos, const engine::Vector3& contact_point);
  void PlayerCall(const engine::Vector3& hit_pos);

  void Awake() override;
  void OnDisable() override { ClearAllCollidingObjectList(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  // The point touches are measured from: the designer's, else the user's hand.
  engine::Vector3 TouchOrigin(bool leftHand) const;
};

}  // namespace game
