/*
 * Rebuilds the whole rig each update from a damped copy of the target's position. Only the
 * target's movement is smoothed; its rotation and any changed offset act at once. Without a Follow
 * target the state passes through untouched.
 */
#include "engine/camera/ThirdPersonFollow.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace engine {

void ThirdPersonFollow::Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) {
  Transform* follow = camera.Follow.Get();
  if (!follow) return;
  const Vector3 target = follow->GetPosition();
  const Quaternion rotation = follow->GetRotation();
  if (!hasPrevious_ || deltaTime < 0.0f) {
    dampedTarget_ = target;
  } else {
    // The remaining gap is turned into the target's axes so that each Damping component acts on
    // its own axis, then turned back.
    const Vector3 local = Quaternion::Inverse(rotation) * (target - dampedTarget_);
    dampedTarget_ += rotation * Damp(local, Damping, deltaTime);
  }
  hasPrevious_ = true;
  const float side = Mathf::Clamp01(CameraSide);
  // Side 1 keeps the x offset, 0 mirrors it and 0.5 centres it: 0.5, -0.5 and 0 for an offset of
  // 0.5.
  const Vector3 shoulder(Mathf::LerpUnclamped(-ShoulderOffset.x, ShoulderOffset.x, side), ShoulderOffset.y,
                         ShoulderOffset.z);
  const Vector3 hand = dampedTarget_ + rotation * shoulder + rotation * Vector3(0.0f, VerticalArmLength, 0.0f);
  state.rawPosition = hand - rotation * Vector3::forward * CameraDistance;
  state.rawOrientation = rotation;
}

void ThirdPersonFollow::Describe(TypeBuilder<ThirdPersonFollow>& type) {
  type.Field("Damping", &ThirdPersonFollow::Damping)
      .Field("ShoulderOffset", &ThirdPersonFollow::ShoulderOffset)
      .Field("VerticalArmLength", &ThirdPersonFollow::VerticalArmLength)
      .Field("CameraSide", &ThirdPersonFollow::CameraSide)
      .Field("CameraDistance", &ThirdPersonFollow::CameraDistance);
}

}  // namespace engine
