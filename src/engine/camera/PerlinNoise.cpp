/*
 * Shakes a camera with repeatable noise: Hash scrambles integers, Gradient turns them into slopes
 * at whole numbers, Noise blends the two nearest slopes, and Mutate samples six channels at the
 * accumulated time. The results go into the state's correction fields, so the raw pose stays
 * unshaken.
 */
#include "engine/camera/PerlinNoise.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <cmath>

namespace engine {

namespace {

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

// The channel is hashed before it meets the cell, so neighbouring channels are not shifted copies
// of each other. The top 24 bits fit a float exactly and map to [-1, 1); 8388608 gives 0.
float Gradient(std::uint32_t channel, std::int64_t cell) {
  const std::uint32_t h = Hash(static_cast<std::uint32_t>(cell) ^ Hash(channel + 0x9e3779b9u));
  return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace

float PerlinNoise::Noise(std::uint32_t channel, float t) {
  const float cellF = std::floor(t);
  const auto cell = static_cast<std::int64_t>(cellF);
  const float f = t - cellF;
  // Runs from 0 to 1 with zero slope at both ends, so cells join smoothly; f = 0.5 gives 0.5.
  const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  const float a = Gradient(channel, cell) * f;
  const float b = Gradient(channel, cell + 1) * (f - 1.0f);
  // The raw gradient noise stays within +-0.5; scale it to +-1.
  const float v = 2.0f * (a + (b - a) * fade);
  return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

void PerlinNoise::Mutate(VirtualCamera& /*camera*/, CameraState& state, float deltaTime) {
  // Time accumulates already scaled, so a new FrequencyGain changes the speed without a jump. It
  // also advances while the amplitude is 0.
  if (deltaTime > 0.0f) time_ += deltaTime * FrequencyGain;
  if (AmplitudeGain == 0.0f) return;
  // Each seed owns six consecutive channels: seed 2 uses 12 to 17.
  const std::uint32_t base = Seed * 6u;
  const Vector3& pa = Profile.positionAmplitude;
  const Vector3& pf = Profile.positionFrequency;
  const Vector3& ra = Profile.orientationAmplitude;
  const Vector3& rf = Profile.orientationFrequency;
  const Vector3 position(pa.x * Noise(base + 0, time_ * pf.x), pa.y * Noise(base + 1, time_ * pf.y),
                         pa.z * Noise(base + 2, time_ * pf.z));
  const Vector3 rotation(ra.x * Noise(base + 3, time_ * rf.x), ra.y * Noise(base + 4, time_ * rf.y),
                         ra.z * Noise(base + 5, time_ * rf.z));
  // The offset is in camera axes, so rawOrientation must already hold the final aim.
  state.positionCorrection += state.rawOrientation * (position * AmplitudeGain);
  state.orientationCorrection = state.orientationCorrection * Quaternion::Euler(rotation * AmplitudeGain);
}

void PerlinNoise::Describe(TypeBuilder<PerlinNoise>& type) {
  type.Field("AmplitudeGain", &PerlinNoise::AmplitudeGain)
      .Field("FrequencyGain", &PerlinNoise::FrequencyGain)
      .Field("Profile", &PerlinNoise::Profile)
      .Field("Seed", &PerlinNoise::Seed);
}

void NoiseProfile::Describe(TypeBuilder<NoiseProfile>& type) {
  type.Field("positionAmplitude", &NoiseProfile::positionAmplitude)
      .Field("positionFrequency", &NoiseProfile::positionFrequency)
      .Field("orientationAmplitude", &NoiseProfile::orientationAmplitude)
      .Field("orientationFrequency", &NoiseProfile::orientationFrequency);
}

}  // namespace engine
