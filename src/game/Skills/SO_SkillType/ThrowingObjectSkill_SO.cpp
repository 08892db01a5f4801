/*
 * Moves an object through a throw by writing its transform directly. A start call takes it off its
 * parent, each During call advances it by one frame's step, and FullEndThrowingSelf hangs it under
 * a parent again. The methods are const and store nothing about the flight, so the caller must
 * hold on to the old parent and old local position until the end.
 */
#include "Skills/SO_SkillType/ThrowingObjectSkill_SO.h"

#include "EntityBase.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Physics.h"

namespace game {

void ThrowingObjectSkill_SO::Describe(engine::TypeBuilder<ThrowingObjectSkill_SO>& type) {
  type.Field("groundMask", &ThrowingObjectSkill_SO::groundMask);
}

engine::Vector3 ThrowingObjectSkill_SO::GetLockOnDirection(const EntityBase* source,
                                                           const EntityBase* targeted_entity) const {
  if (!source || !targeted_entity) return {0, 0, 0};
  return MovingSkill_SO::SafeNormalize(targeted_entity->GetTransform().GetPosition() -
                                       source->GetTransform().GetPosition());
}

void ThrowingObjectSkill_SO::StartThrowingSelf(engine::Transform* object_to_throw,
                                               const engine::Vector3& new_pos) const {
  if (!object_to_throw) return;
  object_to_throw->SetParent(nullptr, true);
  // A new_pos shorter than about 0.00001 means no new position, and the object flies from where it
  // is.
  if (new_pos.SqrMagnitude() >= 1e-10f) object_to_throw->SetPosition(new_pos);
}

void ThrowingObjectSkill_SO::DuringThrowingSelf(engine::Transform* object_to_throw, const engine::Vector3& velocity,
                                                float gravity) const {
  if (!object_to_throw) return;
  const float dt = GlobalVariables::deltaTime;
  // Gravity slows this one step and the result is not stored, so a fall gathers speed only if the
  // caller lowers velocity between calls. With velocity.y 5, gravity 10 and dt 0.1 the step uses 4
  // and the object rises 0.4.
  const engine::Vector3 step{velocity.x, velocity.y - gravity * dt, velocity.z};
  object_to_throw->SetPosition(object_to_throw->GetPosition() + step * dt);
}

void ThrowingObjectSkill_SO::FullEndThrowingSelf(engine::Transform* object_to_throw, engine::Transform* parent,
                                                 const engine::Vector3& old_pos) const {
  if (!object_to_throw) return;
  object_to_throw->SetParent(parent, true);
  // old_pos is relative to the parent, so it can be set only after the object hangs there again.
  // The rotation goes to zero, not to what it was before the throw.
  object_to_throw->SetLocalPosition(old_pos);
  object_to_throw->SetLocalEulerAngles({0, 0, 0});
}

void ThrowingObjectSkill_SO::StartThrowingOther(const engine::Vector3& start_pos,
                                                const engine::Quaternion& start_rotation,
                                                engine::Transform* object_to_throw) const {
  if (!object_to_throw) return;
  object_to_throw->SetParent(nullptr, true);
  object_to_throw->SetPositionAndRotation(start_pos, start_rotation);
}

void ThrowingObjectSkill_SO::DuringThrowingOther(engine::Transform* object_to_throw, const engine::Vector3& velocity,
                                                 float gravity) const {
  DuringThrowingSelf(object_to_throw, velocity, gravity);
}

engine::Vector3 ThrowingObjectSkill_SO::GetForwardGroundHit(const EntityBase* source,
                                                            const engine::Vector3& forward_direction,
                                                            float distance_forward) const {
  if (!source) return {0, 0, 0};
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(source->GetTransform().GetPosition(), engine::Vector3{0, -1, 0}, hit,
                                engine::Mathf::Infinity, groundMask)) {
    return {0, 0, 0};
  }
  // No second ray is cast at the far end. A hit at (2, 0, 3) with direction (0, 0, 1) and distance
  // 4 gives (2, 0, 7), whatever the ground does there.
  return hit.point + forward_direction * distance_forward;
}

}  // namespace game
