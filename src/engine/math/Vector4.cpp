/*
 * Implements the longer 4D operations, treating w like the other three components throughout. Lerp
 * is LerpUnclamped with t held to [0, 1].
 */
#include "engine/math/Vector4.h"

namespace engine {

Vector4 Vector4::Normalized() const {
  const float mag = Magnitude();
  // The threshold avoids dividing by a zero or tiny length.
  return mag > 1e-5f ? *this / mag : zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
  const Vector4 delta = target - current;
  const float sqrDist = delta.SqrMagnitude();
  // Equal points return before the division; a negative step fails the second test and moves away
  // from target.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::ClampMagnitude(const Vector4& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  // Comparing squares saves a square root for short vectors. (0, 0, 3, 4) limited to 2 has 25 > 4
  // and becomes (0, 0, 1.2, 1.6).
  if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
  return v;
}

float Vector4::Angle(const Vector4& from, const Vector4& to) {
  const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // The clamp absorbs rounding that would take the cosine outside [-1, 1].
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector4 Vector4::Reflect(const Vector4& direction, const Vector4& normal) {
  // The factor 2 mirrors correctly only for a unit normal.
  return direction - normal * (2.0f * Dot(normal, direction));
}

}  // namespace engine
