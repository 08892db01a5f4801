#include "engine/camera/HardLockToTarget.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace engine {

void HardLockToTarget::Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) {
  Transform* follow = camera.Follow.Get();
  if (!follow) return;
  // Damped from its own last point, not the camera's pose an aim stage moved.
  const Vector3 target = follow->GetPosition();
  if (!hasPrevious_ || deltaTime < 0.0f) {
    damped_ = target;
  } else {
    damped_ += Damp(target - damped_, Vector3(Damping, Damping, Damping), deltaTime);
  }
  hasPrevious_ = true;
  state.rawPosition = damped_;
}

void HardLockToTarget::Describe(TypeBuilder<HardLockToTarget>& type) {
  type.Field("Damping", &HardLockToTarget::Damping);
}

}  // namespace engine
