#include "Camera/ThirdPersonOrbitCam.h"

#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "_Global/GlobalVariables.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {

void ThirdPersonOrbitCam::Start() {
  // The component may sit beside the rendering camera or on an object of its
  // own; either way the published transform is the rendering camera's.
  engine::Camera* own = GetGameObject().GetComponent<engine::Camera>();
  cam = own ? own : selfCamera.Get();
  if (!selfCamera) selfCamera = cam;
  camTransform = cam ? &cam->GetTransform() : &GetTransform();
  GlobalVariables::mainCamera = selfCamera;
  GlobalVariables::mainCameraTransform = camTransform;
  GlobalVariables::thirdPersonCamera = this;
}

void ThirdPersonOrbitCam::LateUpdate() {
  if (!isLockToTarget) return;
  EntityBase* target = targetOfCamera.Get();
  // A target destroyed outright has gone as surely as one switched off.
  const bool gone = !target || !target->GetGameObject().ActiveInHierarchy();
  if (!gone) return;
  if (SelectAndLockTarget* hub = selectAndLockTarget.Get())
    hub->CameraUnlockTarget();
  else
    UnlockToTarget();  // without a hub nothing else would let the lock go
}

void ThirdPersonOrbitCam::LockToTarget(EntityBase* target) {
  targetOfCamera = target;
  isLockToTarget = true;
}

void ThirdPersonOrbitCam::UnlockToTarget() {
  targetOfCamera = {};
  isLockToTarget = false;
}

EntityBase* ThirdPersonOrbitCam::GetTargetedEntity() const { return targetOfCamera.Get(); }

engine::Quaternion ThirdPersonOrbitCam::IfLockTarget(const engine::Quaternion& origin) {
  EntityBase* target = targetOfCamera.Get();
  if (!isLockToTarget || !target) return origin;
  const engine::Vector3 from = camTransform ? camTransform->GetPosition() : GetTransform().GetPosition();
  const engine::Vector3 offset = target->GetTransform().GetPosition() - from;
  directionToTarget = offset.Magnitude() < 0.00001f ? engine::Vector3{0, 0, 0} : offset.Normalized();
  const float yaw = std::atan2(directionToTarget.x, directionToTarget.z) * engine::Mathf::Rad2Deg;
  return engine::Quaternion::Euler(0, yaw, 0);
}

void ThirdPersonOrbitCam::Describe(engine::TypeBuilder<ThirdPersonOrbitCam>& type) {
  type.Field("selfCamera", &ThirdPersonOrbitCam::selfCamera)
      .Field("selectAndLockTarget", &ThirdPersonOrbitCam::selectAndLockTarget);
}

}  // namespace game
