#pragma once
// Scalar helpers used all over gameplay code. Angles are degrees unless the
// name says otherwise; the trigonometric wrappers take radians.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest normal float: unlike the denormal minimum it survives flush-to-zero
  // modes on every CPU we ship to, so comparisons against it agree everywhere.
  static constexpr float Epsilon = std::numeric_limits<float>::min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b (no division by zero), otherwise clamped to [0, 1].
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Lerps along the shorter arc; the result is not wrapped into [0, 360).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // Critically damped spring towards `target`. Never overshoots; a non-positive
  // deltaTime returns `current` and leaves the velocity alone.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // An angle in degrees wrapped into [0, 360) with fmod, so angles already in
  // that range come back unchanged to the bit (Repeat may round them); a tiny
  // negative angle that would round up to 360 gives 0. NaN and infinities give NaN.
  static float Wrap360(float degrees);
  // t bounced between 0 and length.
  static float PingPong(float t, float length);

  // True when a and b differ by less than a millionth of the larger, or are both ~0.
  static bool Approximately(float a, float b);

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
  static constexpr int Abs(int value) { return value < 0 ? -value : value; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves round to the even neighbour: Round(2.5) == 2, Round(3.5) == 4.
  static float Round(float f);
  // The *ToInt family saturates at the int range (NaN gives 0) instead of
  // invoking undefined behaviour on out-of-range values.
  static int FloorToInt(float f);
  static int CeilToInt(float f);
  static int RoundToInt(float f);

  // Nearest power of two; ties go to the larger one, values <= 0 give 0.
  static int ClosestPowerOfTwo(int value);
  static int NextPowerOfTwo(int value);
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
