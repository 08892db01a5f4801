/*
 * Reads and writes the camera distance on the third-person follow stage of its virtual camera.
 * Both accessors go through body(), so nothing is cached here that could outlive a replaced stage.
 */
#include "Camera/MainVirtualCamera.h"

#include "Camera/VirtualCameraShake.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void MainVirtualCamera::Describe(engine::TypeBuilder<MainVirtualCamera>& type) {
  type.Field("selfVCamera", &MainVirtualCamera::selfVCamera).Field("cameraShake", &MainVirtualCamera::cameraShake);
}

engine::ThirdPersonFollow* MainVirtualCamera::body() const {
  engine::VirtualCamera* vcam = selfVCamera.Get();
  return vcam ? vcam->GetStage<engine::ThirdPersonFollow>() : nullptr;
}

// Gives 0 without a follow stage, so 0 can mean a missing stage.
float MainVirtualCamera::GetCameraDistance() const {
  engine::ThirdPersonFollow* follow = body();
  return follow ? follow->CameraDistance : 0.0f;
}

void MainVirtualCamera::SetCameraDistance(float distance) {
  if (engine::ThirdPersonFollow* follow = body()) follow->CameraDistance = distance;
}

}  // namespace game
