#include "engine/math/RandomSource.h"

namespace engine {

namespace {

// SplitMix32 step: spreads a small seed over the whole state so nearby seeds
// give unrelated sequences.
std::uint32_t SplitMix32(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

RandomSource::RandomSource() { InitState(0); }

RandomSource::RandomSource(int seed) { InitState(seed); }

void RandomSource::InitState(int seed) {
  std::uint32_t x = static_cast<std::uint32_t>(seed);
  for (std::uint32_t& word : state_.s) word = SplitMix32(x);
}

void RandomSource::SetState(const RandomState& state) {
  if (state.s[0] == 0 && state.s[1] == 0 && state.s[2] == 0 && state.s[3] == 0) {
    InitState(0);
    return;
  }
  state_ = state;
}

std::uint32_t RandomSource::NextUInt() {
  // xoshiro128** 1.1
  auto& s = state_.s;
  const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
  // Reject the top sliver of the 32-bit range that would favour low results.
  const std::uint32_t limit = static_cast<std::uint32_t>(0u - span) % span;  // 2^32 mod span
  std::uint32_t r = NextUInt();
  while (r < limit) r = NextUInt();
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
  // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 RandomSource::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomSource::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float sqr = p.SqrMagnitude();
    // Points near the centre have a poorly defined direction.
    if (sqr > 1e-4f) return p / Mathf::Sqrt(sqr);
  }
}

Quaternion RandomSource::RotationUniform() {
  // A point uniform in the 4D ball, pushed out to its surface, is a uniform
  // unit quaternion; no sin/cos keeps it bit-identical across libms.
  for (;;) {
    const Quaternion q{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
    const float sqr = Quaternion::Dot(q, q);
    if (sqr > 1e-4f && sqr <= 1.0f) {
      const float mag = Mathf::Sqrt(sqr);
      return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
  }
}

}  // namespace engine
