#pragma once
// Shakes one virtual camera: noise amplitude `intensity` fading to 0 over
// `time` seconds. The noise stage and the per-frame fade grow with the
// cameras' own code; this holds what a shake request sets.

#include "engine/core/Component.h"

namespace game {

class VirtualCameraShake : public engine::Component {
 public:
  float shake_timer = 0.0f;
  float shake_timer_total = 0.0f;
  float starting_intensity = 0.0f;

  // A new call replaces a running shake.
  void ShakeCamera(float intensity, float time) {
    starting_intensity = intensity;
    shake_timer = shake_timer_total = time;
  }
};

}  // namespace game
