/*
 * Stores four floats and defines the arithmetic on them, with w counting fully in lengths, dot
 * products and equality. Short component-wise operations are constexpr and inline, while longer
 * ones such as Lerp and Angle are only declared here. The binary operators are free functions that
 * return new values, and the compound ones change the vector in place and return it for chaining.
 */
#pragma once
// 4D vector: homogeneous points, matrix columns and packed shader parameters.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}
  // Leaves w at 0, so a homogeneous point needs the four-argument form with w = 1.
  constexpr Vector4(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn), w(0.0f) {}
  // Explicit, so a Vector3 does not silently turn into a Vector4 and the choice of w stays visible
  // at the call.
  constexpr explicit Vector4(const Vector3& v, float wIn = 0.0f) : x(v.x), y(v.y), z(v.z), w(wIn) {}

  // Only declared here, because the struct is still incomplete inside its own body and cannot yet
  // hold a constexpr object of its own type.
  static const Vector4 zero;
  static const Vector4 one;

  // Drops w.
  constexpr Vector3 ToVector3() const { return {x, y, z}; }

  // Out-of-range indices read and write w; callers index with 0..3.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Needs no square root, so length comparisons and the equality operator use it instead of
  // Magnitude.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // Zero when the magnitude is 1e-5 or less.
  Vector4 Normalized() const;
  void Normalize() { *this = Normalized(); }

  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b);
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  // Multiplies matching components and keeps a vector, whereas Dot sums the same products into one
  // float.
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // Works on each component separately, so the result may equal neither input: (1, 5, 0, 0) and
  // (2, 3, 0, 0) give (1, 3, 0, 0).
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 ClampMagnitude(const Vector4& v, float maxLength);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is ~zero.
  static float Angle(const Vector4& from, const Vector4& to);
  static Vector4 Reflect(const Vector4& direction, const Vector4& normal);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
// Does not test s for zero; Normalized, for example, checks the length before dividing.
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
// Equal when the squared distance is below 1e-10.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 1e-10f; }
// Inherits the tolerance of ==: a gap of 5e-6 in one component squares to 2.5e-11, below 1e-10, so
// the vectors do not count as different.
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

// Being inline lets many source files include this definition without breaking the one-definition
// rule.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
