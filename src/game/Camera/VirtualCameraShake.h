#pragma once
// Shakes one virtual camera through its noise stage: ShakeCamera sets the
// noise amplitude, which then fades linearly to exactly 0 over the given time.

#include "engine/camera/PerlinNoise.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class VirtualCameraShake : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<VirtualCameraShake>& type);

  float shake_timer = 0.0f;
  float shake_timer_total = 0.0f;
  float starting_intensity = 0.0f;

  void Awake() override;
  void Update() override;

  // A new call replaces a running shake. A time that is not positive (or an
  // intensity that is not a number) shakes nothing: such a shake would never fade.
  void ShakeCamera(float intensity, float time);

  // The noise stage of this object's virtual camera; null without one.
  engine::PerlinNoise* Noise() const;
  float CurrentAmplitude() const;

 private:
  void SetAmplitude(float amplitude);
  engine::Ref<engine::VirtualCamera> vcam_;
};

}  // namespace game
