#include "engine/camera/Transposer.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace engine {

void Transposer::Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) {
  Transform* follow = camera.Follow.Get();
  if (!follow) return;
  Quaternion frame = Quaternion::identity;
  switch (BindingMode) {
    case TransposerBindingMode::WorldSpace:
      break;
    case TransposerBindingMode::LockToTarget:
      frame = follow->GetRotation();
      break;
    case TransposerBindingMode::LockToTargetWithWorldUp:
      frame = Quaternion::Euler(0.0f, follow->GetRotation().EulerAngles().y, 0.0f);
      break;
  }
  // The damping tracks the target, not the camera: the camera's last pose
  // also holds what the aim stage added (a dolly), and damping toward the
  // offset from there would settle at a place that depends on the frame length.
  const Vector3 target = follow->GetPosition();
  if (!hasPrevious_ || deltaTime < 0.0f) {
    dampedTarget_ = target;
  } else {
    const Vector3 local = Quaternion::Inverse(frame) * (target - dampedTarget_);
    dampedTarget_ += frame * Damp(local, Damping, deltaTime);
  }
  hasPrevious_ = true;
  state.rawPosition = dampedTarget_ + frame * FollowOffset;
}

void Transposer::Describe(TypeBuilder<Transposer>& type) {
  type.Field("BindingMode", &Transposer::BindingMode)
      .Field("FollowOffset", &Transposer::FollowOffset)
      .Field("Damping", &Transposer::Damping);
}

}  // namespace engine
