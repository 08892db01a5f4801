/*
 * Turns an arrow to the yaw of an aim vector, with the other two angles taken from dir, and can
 * return it to the local rotation that Start computes.
 */
#include "Skills/SkillArrowDirection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <cmath>

namespace game {

void SkillArrowDirection::Describe(engine::TypeBuilder<SkillArrowDirection>& type) {
  type.Field("dir", &SkillArrowDirection::dir).Field("localRotation", &SkillArrowDirection::localRotation);
}

void SkillArrowDirection::Start() {
  quat_localRot = engine::Quaternion::Euler(localRotation);
  selfTransform_ = &GetTransform();
}

void SkillArrowDirection::ChangeRotation(const engine::Vector3& direction) {
  if (std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z) <= kMinAimLength) {
    return;
  }
  engine::Transform& self = GetTransform();
  self.SetRotation(engine::Quaternion::LookRotation(direction));
  float yaw = self.GetEulerAngles().y;
  yaw = std::fmod(yaw, 360.0f);
  if (yaw < 0.0f) yaw += 360.0f;
  // Pitch and roll of the aim are dropped, so aiming up or down does not tilt the arrow. A yaw of
  // -30 wraps to 330 and gives 240.
  dir.y = yaw - 90.0f;
  self.SetRotation(engine::Quaternion::Euler(dir));
}

void SkillArrowDirection::ForwardRotation() { GetTransform().SetLocalRotation(quat_localRot); }

}  // namespace game
