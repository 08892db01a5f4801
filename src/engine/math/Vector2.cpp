/*
 * Computes 2D lengths, blends, steps, angles and reflections without keeping any state. Lerp
 * clamps t and hands over to LerpUnclamped, while SignedAngle takes its size from Angle and its
 * sign from a cross product.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::Normalized() const {
  const float mag = Magnitude();
  return mag > 1e-5f ? *this / mag : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqrDist = delta.SqrMagnitude();
  // The zero test keeps equal points away from the division below. A negative step skips the
  // second test and moves away from target.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
  return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, outside the domain of the inverse cosine, hence
  // the clamp.
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  const float crossZ = from.x * to.y - from.y * to.x;
  return Angle(from, to) * Mathf::Sign(crossZ);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
  // Expects a unit normal: (1, -1) against (0, 1) has dot -1 and gives (1, 1).
  return direction - normal * (2.0f * Dot(normal, direction));
}

}  // namespace engine
