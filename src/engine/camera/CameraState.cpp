/*
 * Mixes two camera states into one for a blend, and declares the lens fields with their limits.
 */
#include "engine/camera/CameraState.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  t = Mathf::Clamp01(t);
  // Using final poses lets each side's noise fade with its weight. A field of view going from 60
  // to 40 is 55 at t = 0.25.
  out.rawPosition = Vector3::LerpUnclamped(a.FinalPosition(), b.FinalPosition(), t);
  out.rawOrientation = Quaternion::Slerp(a.FinalOrientation(), b.FinalOrientation(), t);
  out.lens.fieldOfView = Mathf::LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
  out.lens.nearClipPlane = Mathf::LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  out.lens.farClipPlane = Mathf::LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
  // These are not mixed: the picture shape and look-at point switch to the incoming camera's as
  // soon as the blend starts.
  out.aspect = b.aspect;
  out.hasLookAt = b.hasLookAt;
  out.referenceLookAt = b.referenceLookAt;
  return out;
}

void LensSettings::Describe(TypeBuilder<LensSettings>& type) {
  type.Field("fieldOfView", &LensSettings::fieldOfView)
      .Range(1.0, 179.0)
      .Field("nearClipPlane", &LensSettings::nearClipPlane)
      .AtLeast(0.01)
      .Field("farClipPlane", &LensSettings::farClipPlane)
      .AtLeast(0.02);
}

}  // namespace engine
