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
  const Vector3 desired = follow->GetPosition() + frame * FollowOffset;
  const Vector3 local = Quaternion::Inverse(frame) * (desired - state.rawPosition);
  state.rawPosition += frame * Damp(local, Damping, deltaTime);
}

void Transposer::Describe(TypeBuilder<Transposer>& type) {
  type.Field("BindingMode", &Transposer::BindingMode)
      .Field("FollowOffset", &Transposer::FollowOffset)
      .Field("Damping", &Transposer::Damping);
}

}  // namespace engine
