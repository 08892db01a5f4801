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
  // Damped from this stage's own last aim: a body that sets the orientation
  // afresh each frame (a third-person follow does) would otherwise hold the
  // aim back by a share that depends on the frame length.
  if (!hasPrevious_ || deltaTime < 0.0f) {
    lastYaw_ = yaw;
    lastPitch_ = pitch;
  } else {
    lastYaw_ += Damp(Mathf::DeltaAngle(lastYaw_, yaw), HorizontalDamping, deltaTime);
    lastPitch_ += Damp(Mathf::DeltaAngle(lastPitch_, pitch), VerticalDamping, deltaTime);
  }
  hasPrevious_ = true;
  state.rawOrientation = Quaternion::Euler(lastPitch_, lastYaw_, 0.0f);
}

void Composer::Describe(TypeBuilder<Composer>& type) {
  type.Field("TrackedObjectOffset", &Composer::TrackedObjectOffset)
      .Field("HorizontalDamping", &Composer::HorizontalDamping)
      .Field("VerticalDamping", &Composer::VerticalDamping)
      .Field("ScreenX", &Composer::ScreenX)
      .Field("ScreenY", &Composer::ScreenY);
}

}  // namespace engine
