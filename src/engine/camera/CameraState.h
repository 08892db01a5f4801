#pragma once
// What a virtual camera wants the real camera to be this frame: a raw pose
// from its body and aim stages, corrections (noise) on top, and a lens.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct LensSettings {
  static void Describe(TypeBuilder<LensSettings>& type);
  float fieldOfView = 60.0f;  // vertical degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
};

struct CameraState {
  Vector3 rawPosition;
  Quaternion rawOrientation;
  Vector3 positionCorrection;
  Quaternion orientationCorrection;
  LensSettings lens;
  // Width / height of the picture the state is for (the brain's camera).
  float aspect = 16.0f / 9.0f;
  bool hasLookAt = false;
  Vector3 referenceLookAt;

  Vector3 FinalPosition() const { return rawPosition + positionCorrection; }
  Quaternion FinalOrientation() const { return rawOrientation * orientationCorrection; }

  // Position and lens lerped, orientation slerped; corrections folded into the raw pose.
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
