/*
 * Supplies the float helpers for wrapping, angles, smoothing, comparison and integer rounding. The
 * angle functions reduce a target to its shortest signed turn with DeltaAngle and then reuse the
 * linear versions, and the float to int conversions share one saturating cast.
 */
#include "engine/math/Mathf.h"

#include <climits>

namespace engine {

namespace {

// float -> int without undefined behaviour on NaN or out-of-range input.
int SaturateToInt(float f) {
  if (std::isnan(f)) return 0;
  // INT_MAX has no exact float form, so the test uses 2 to the power 31, the first value that no
  // longer fits.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

}  // namespace

// floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding
// error at either end.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
  return d >= 360.0f ? 0.0f : d;
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Turns over half a circle go the other way: from 10 to 350 the delta is 340, then -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: moving from 350 towards 10 by at most 25 returns 10, but by at most
  // 15 returns 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // A zero, negative or NaN step changes neither the position nor the velocity.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  // Critically damped spring, integrated with a Pade-style approximation of
  // exp(-omega * dt) that stays stable for large steps.
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Kept for the overshoot test, since target is pulled closer when maxSpeed limits the gap.
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Landing past the goal would make the caller oscillate around it.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 near 1000, with a small fixed floor
  // around zero.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Mathf::Round(float f) {
  if (!std::isfinite(f)) return f;
  const float down = std::floor(f);
  const float frac = f - down;
  if (frac < 0.5f) return down;
  if (frac > 0.5f) return down + 1.0f;
  // Exactly halfway: pick the even neighbour.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return SaturateToInt(Round(f)); }

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // The largest power of two an int can hold; the cap also keeps the shift below from overflowing.
  if (value > (1 << 30)) return 1 << 30;
  int p = 1;
  while (p < value) p <<= 1;
  return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  if (value >= (1 << 30)) return 1 << 30;
  const int upper = NextPowerOfTwo(value);
  const int lower = upper == value ? upper : upper >> 1;
  // Ties go up: 5 gives 4, but 6 is equally far from both and gives 8.
  return (value - lower < upper - value) ? lower : upper;
}

}  // namespace engine
