#include "engine/camera/HardLookAt.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void HardLookAt::Mutate(VirtualCamera& /*camera*/, CameraState& state, float /*deltaTime*/) {
  if (!state.hasLookAt) return;
  const Vector3 direction = state.referenceLookAt - state.rawPosition;
  if (direction.SqrMagnitude() < 1e-10f) return;
  state.rawOrientation = Quaternion::LookRotation(direction, Vector3::up);
}

// No designer fields: it always looks straight at the target.
void HardLookAt::Describe(TypeBuilder<HardLookAt>&) {}

}  // namespace engine
