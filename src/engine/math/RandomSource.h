#pragma once
// Deterministic, seedable random numbers (xoshiro128**). Only integer and
// basic IEEE float operations feed the results, so a seed gives the same
// sequence on every compiler, standard library and CPU we build for.

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The generator's full state, for replays and debugging.
struct RandomState {
  std::array<std::uint32_t, 4> s{};
};

constexpr bool operator==(const RandomState& a, const RandomState& b) { return a.s == b.s; }
constexpr bool operator!=(const RandomState& a, const RandomState& b) { return !(a == b); }

class RandomSource {
 public:
  // Seeded with 0.
  RandomSource();
  explicit RandomSource(int seed);

  void InitState(int seed);
  RandomState GetState() const { return state_; }
  // An all-zero state (which would repeat zeros forever) is replaced by the seed-0 state.
  void SetState(const RandomState& state);

  // Raw 32 random bits.
  std::uint32_t NextUInt();
  // Uniform in [minInclusive, maxExclusive), without modulo bias. When
  // maxExclusive <= minInclusive the result is minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]; swapped bounds are fine.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends reachable (2^24 evenly spaced values).
  float Value();
  // Uniform over the disc / ball of radius 1 (rejection sampled).
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  // Uniform over the sphere's surface; always unit length.
  Vector3 OnUnitSphere();
  // Uniformly distributed orientation.
  Quaternion RotationUniform();

 private:
  RandomState state_;
};

}  // namespace engine
