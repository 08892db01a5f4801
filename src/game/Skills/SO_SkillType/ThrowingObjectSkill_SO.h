#pragma once
// Flies a skill's own object (a thrown blade, a projectile) out of its
// holder's hand and puts it back; the caller keeps the flight's velocity.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/LayerMask.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class EntityBase;

class ThrowingObjectSkill_SO : public SkillTypeBase_SO {
 public:
  static void Describe(engine::TypeBuilder<ThrowingObjectSkill_SO>& type);
  // What counts as ground for GetForwardGroundHit.
  engine::LayerMask groundMask;

  engine::Vector3 GetLockOnDirection(const EntityBase* source, const EntityBase* targeted_entity) const;
  void StartThrowingSelf(engine::Transform* object_to_throw, const engine::Vector3& new_pos) const;
  void DuringThrowingSelf(engine::Transform* object_to_throw, const engine::Vector3& velocity, float gravity) const;
  void FullEndThrowingSelf(engine::Transform* object_to_throw, engine::Transform* parent,
                           const engine::Vector3& old_pos) const;
  void StartThrowingOther(const engine::Vector3& start_pos, const engine::Quaternion& start_rotation,
                          engine::Transform* object_to_throw) const;
  void DuringThrowingOther(engine::Transform* object_to_throw, const engine::Vector3& velocity, float gravity) const;
  // The ground under the source moved `distance_forward` along the direction;
  // the zero vector over no ground.
  engine::Vector3 GetForwardGroundHit(const EntityBase* source, const engine::Vector3& forward_direction,
                                      float distance_forward) const;
};

}  // namespace game
