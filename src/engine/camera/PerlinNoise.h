#pragma once
// Noise: smooth shake on top of the camera's pose. Six channels (position
// x/y/z in the camera's frame, rotation pitch/yaw/roll in degrees), each
// amplitude × AmplitudeGain, sampled from 1D gradient noise at
// time × frequency × FrequencyGain. The noise is a pure function of Seed and
// time: the same on every run. AmplitudeGain 0 adds nothing at all.

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <cstdint>

namespace engine {

struct NoiseProfile {
  static void Describe(TypeBuilder<NoiseProfile>& type);
  Vector3 positionAmplitude{0.0f, 0.0f, 0.0f};
  Vector3 positionFrequency{1.0f, 1.0f, 1.0f};
  Vector3 orientationAmplitude{1.0f, 1.0f, 0.5f};
  Vector3 orientationFrequency{1.5f, 1.2f, 1.0f};
};

class PerlinNoise final : public CameraStage {
 public:
  static void Describe(TypeBuilder<PerlinNoise>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<PerlinNoise>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Noise; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  // Gradient noise in [-1, 1], 0 at whole numbers of t.
  static float Noise(std::uint32_t channel, float t);

  float AmplitudeGain = 1.0f;
  float FrequencyGain = 1.0f;
  NoiseProfile Profile;
  std::uint32_t Seed = 0;

 private:
  float time_ = 0.0f;
};

}  // namespace engine
