#include "engine/camera/HardLockToTarget.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace engine {

void HardLockToTarget::Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) {
  Transform* follow = camera.Follow.Get();
  if (!follow) return;
  const Vector3 delta = follow->GetPosition() - state.rawPosition;
  state.rawPosition += Damp(delta, Vector3(Damping, Damping, Damping), deltaTime);
}

void HardLockToTarget::Describe(TypeBuilder<HardLockToTarget>& type) {
  type.Field("Damping", &HardLockToTarget::Damping);
}

}  // namespace engine
