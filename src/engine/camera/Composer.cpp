#include "engine/camera/Composer.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

void Composer::Mutate(VirtualCamera& /*camera*/, CameraState& state, float deltaTime) {
  if (!state.hasLookAt) return;
  const Vector3 direction = state.referenceLookAt + TrackedObjectOffset - state.rawPosition;
  if (direction.SqrMagnitude() < 1e-10f) return;
  const Vector3 aim = Quaternion::LookRotation(direction, Vector3::up).EulerAngles();
  const float vfov = state.lens.fieldOfView;
  const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f * Mathf::Deg2Rad) * state.aspect) * Mathf::Rad2Deg;
  // A target placed right of centre needs the view turned left of it; above centre, pitched down.
  const float yaw = aim.y - (ScreenX - 0.5f) * hfov;
  const float pitch = aim.x + (ScreenY - 0.5f) * vfov;
  const Vector3 previous = state.rawOrientation.EulerAngles();
  const float newYaw = previous.y + Damp(Mathf::DeltaAngle(previous.y, yaw), HorizontalDamping, deltaTime);
  const float newPitch = previous.x + Damp(Mathf::DeltaAngle(previous.x, pitch), VerticalDamping, deltaTime);
  state.rawOrientation = Quaternion::Euler(newPitch, newYaw, 0.0f);
}

void Composer::Describe(TypeBuilder<Composer>& type) {
  type.Field("TrackedObjectOffset", &Composer::TrackedObjectOffset)
      .Field("HorizontalDamping", &Composer::HorizontalDamping)
      .Field("VerticalDamping", &Composer::VerticalDamping)
      .Field("ScreenX", &Composer::ScreenX)
      .Field("ScreenY", &Composer::ScreenY);
}

}  // namespace engine
