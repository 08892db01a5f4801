#pragma once
// How the brain moves from one virtual camera to the next: a cut, or a blend
// over `time` seconds shaped by a curve (ease in-out, linear, or a custom
// curve over 0..1).

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

#include <string>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, Linear, Custom };

struct CameraBlendDefinition {
  static void Describe(TypeBuilder<CameraBlendDefinition>& type);
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2.0f;
  AnimationCurve customCurve;

  bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
  // Blend weight of the incoming camera at fraction t (0..1) of the blend.
  float Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
      case CameraBlendStyle::Cut:
        return 1.0f;
      case CameraBlendStyle::Linear:
        return t;
      case CameraBlendStyle::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
      case CameraBlendStyle::Custom:
        return Mathf::Clamp01(customCurve.Evaluate(t));
    }
    return t;
  }
};

// A blend for one pair of virtual cameras, named by their objects' names;
// kAnyCamera stands for every camera on that side.
struct CameraBlendPair {
  static void Describe(TypeBuilder<CameraBlendPair>& type);
  static constexpr const char* kAnyCamera = "**ANY CAMERA**";
  std::string From;
  std::string To;
  CameraBlendDefinition Blend;
};

}  // namespace engine
