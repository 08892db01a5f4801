/*
 * Gathers the parts of one virtual camera on waking, points it at new transforms and switches it
 * by its object's active flag.
 */
#include "Camera/MyVirtualCameraBase.h"

#include "Camera/VirtualCameraShake.h"

namespace game {

void MyVirtualCameraBase::Awake() {
  selfTransform = &GetTransform();
  selfGameObject = &GetGameObject();
  if (!selfVCamera) selfVCamera = GetGameObject().GetComponent<engine::VirtualCamera>();
  if (!cameraShake) cameraShake = GetGameObject().GetComponent<VirtualCameraShake>();
}

void MyVirtualCameraBase::SwitchTarget(engine::Transform* follow, engine::Transform* lookAt) {
  if (engine::VirtualCamera* vcam = selfVCamera.Get()) {
    vcam->Follow = follow;
    vcam->LookAt = lookAt;
  }
}

void MyVirtualCameraBase::SetLive(bool live) { GetGameObject().SetActive(live); }

// Reads the whole hierarchy, so after SetLive(true) this is still false under an inactive parent.
bool MyVirtualCameraBase::IsLive() const { return GetGameObject().ActiveInHierarchy(); }

}  // namespace game
