/*
 * Drives the amplitude gain of a virtual camera's noise stage. ShakeCamera stores the strength and
 * duration, and Update derives each frame's amplitude from the time left, so the three floats are
 * the whole state of a shake. Without a noise stage the timer still runs, but nothing is written.
 */
#include "Camera/VirtualCameraShake.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {

void VirtualCameraShake::Describe(engine::TypeBuilder<VirtualCameraShake>& type) {
  type.RuntimeState("shake_timer", &VirtualCameraShake::shake_timer)
      .RuntimeState("shake_timer_total", &VirtualCameraShake::shake_timer_total)
      .RuntimeState("starting_intensity", &VirtualCameraShake::starting_intensity);
}

void VirtualCameraShake::Awake() { vcam_ = GetGameObject().GetComponent<engine::VirtualCamera>(); }

engine::PerlinNoise* VirtualCameraShake::Noise() const {
  // A camera whose object has never been active has not been awoken yet.
  engine::VirtualCamera* vcam = vcam_ ? vcam_.Get() : GetGameObject().GetComponent<engine::VirtualCamera>();
  return vcam ? vcam->GetStage<engine::PerlinNoise>() : nullptr;
}

float VirtualCameraShake::CurrentAmplitude() const {
  engine::PerlinNoise* noise = Noise();
  return noise ? noise->AmplitudeGain : 0.0f;
}

void VirtualCameraShake::SetAmplitude(float amplitude) {
  if (engine::PerlinNoise* noise = Noise()) noise->AmplitudeGain = amplitude;
}

void VirtualCameraShake::ShakeCamera(float intensity, float time) {
  // Negating the comparison also rejects a NaN time, which a plain test for zero or less would let
  // through.
  if (!(time > 0.0f) || std::isnan(intensity)) {
    shake_timer = shake_timer_total = starting_intensity = 0.0f;
    SetAmplitude(0.0f);
    return;
  }
  SetAmplitude(intensity);
  starting_intensity = intensity;
  shake_timer = shake_timer_total = time;
}

void VirtualCameraShake::Update() {
  if (!(shake_timer > 0.0f)) return;
  shake_timer -= engine::Time::DeltaTime();
  // With intensity 2 and time 0.5, 0.2 seconds left gives faded 0.6 and amplitude 0.8. The last
  // step usually overshoots below zero; the clamp then holds faded at 1, so the amplitude ends at
  // 0 instead of changing sign.
  const float faded = engine::Mathf::Clamp01(1.0f - shake_timer / shake_timer_total);
  SetAmplitude(starting_intensity * (1.0f - faded));
}

}  // namespace game
