/*
 * Stretches a trigger volume to the camera distance and passes what enters or leaves it to the
 * lock hub. CameraTouchingRaycastUpdate sets the length at start and after a pinch step.
 */
#include "Camera/CameraTransparentObject.h"

#include "Camera/SelectAndLockTarget.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CameraTransparentObject::Awake() { selfTransform = &GetTransform(); }

void CameraTransparentObject::ChangeLongSize(float z) {
  engine::Transform& t = GetTransform();
  temp_scale = t.GetLocalScale();
  temp_scale.z = z;
  t.SetLocalScale(temp_scale);
}

void CameraTransparentObject::OnTriggerEnter(engine::Collider& other) {
  // Without a hub the event is dropped; nothing is queued for later.
  if (SelectAndLockTarget* hub = selectAndLockTarget.Get()) hub->EnterTransparent(other);
}

void CameraTransparentObject::OnTriggerExit(engine::Collider& other) {
  if (SelectAndLockTarget* hub = selectAndLockTarget.Get()) hub->ExitTransparent(other);
}

void CameraTransparentObject::Describe(engine::TypeBuilder<CameraTransparentObject>& type) {
  type.Field("selectAndLockTarget", &CameraTransparentObject::selectAndLockTarget);
}

}  // namespace game
