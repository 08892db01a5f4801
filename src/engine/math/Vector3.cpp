/*
 * Implements the 3D vector operations, from plain blends and projections to turning directions and
 * damped motion. SlerpUnclamped and RotateTowards split their inputs into length and direction,
 * change the two separately and multiply them back together. Both turn the direction through
 * RotateAboutAxis, with AnyPerpendicular supplying an axis when the cross product is too short to
 * give one. SmoothDamp is the one operation that carries state between calls, in the caller's
 * currentVelocity.
 */
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Rodrigues rotation of `v` about unit `axis`.
Vector3 RotateAboutAxis(const Vector3& v, const Vector3& axis, float radians) {
  const float c = Mathf::Cos(radians);
  const float s = Mathf::Sin(radians);
  // The last term restores the part of v along the axis, which the cosine would otherwise shrink.
  // The formula holds only for a unit axis, so callers normalise it first.
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Some unit vector perpendicular to unit `v`.
Vector3 AnyPerpendicular(const Vector3& v) {
  // For unit v this cross product's length is the sine of the angle to up, so it vanishes when v
  // is nearly vertical. Crossing with right then works, as v cannot be close to both.
  Vector3 p = Vector3::Cross(v, Vector3::up);
  if (p.SqrMagnitude() < 1e-6f) p = Vector3::Cross(v, Vector3::right);
  return p.Normalized();
}

}  // namespace

Vector3 Vector3::Normalized() const {
  const float mag = Magnitude();
  return mag > 1e-5f ? *this / mag : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrDist = delta.SqrMagnitude();
  // Landing exactly on target when the step covers the distance avoids overshoot; equal points
  // also leave here, before the division by zero length.
  if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / Mathf::Sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v / Mathf::Sqrt(sqr) * maxLength;
  return v;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denom = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The axis supplies only the sign; the size is the full angle between the vectors, not one
  // measured in the plane across the axis.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = onNormal.SqrMagnitude();
  if (sqr < Mathf::Epsilon) return zero;
  // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (0, 2, 0) gives 8
  // / 4 = 2 and so (0, 4, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float magA = a.Magnitude();
  const float magB = b.Magnitude();
  // A near-zero vector has no usable direction, so the blend falls back to a straight line.
  if (magA <= 1e-5f || magB <= 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / magA;
  const Vector3 dirB = b / magB;
  const float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
  const float magnitude = magA + (magB - magA) * t;
  // Almost parallel directions give a cross product too short for a reliable axis, and over so
  // small an angle a renormalised linear blend is practically the same.
  if (dot > 1.0f - 1e-6f) return LerpUnclamped(dirA, dirB, t).Normalized() * magnitude;
  const float angle = Mathf::Acos(dot);
  Vector3 axis = Cross(dirA, dirB);
  // Opposite directions: every perpendicular is a shortest arc, pick one.
  axis = axis.SqrMagnitude() < 1e-12f ? AnyPerpendicular(dirA) : axis.Normalized();
  // From (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees about z and the length
  // is 3, giving about (2.12, 2.12, 0).
  return RotateAboutAxis(dirA, axis, angle * t) * magnitude;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
  const float magCur = current.Magnitude();
  const float magTarget = target.Magnitude();
  if (magCur <= 1e-5f || magTarget <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 dirCur = current / magCur;
  const Vector3 dirTarget = target / magTarget;
  const float magnitude = Mathf::MoveTowards(magCur, magTarget, maxMagnitudeDelta);
  const float angle = Mathf::Acos(Mathf::Clamp(Dot(dirCur, dirTarget), -1.0f, 1.0f));
  const float maxRadians = maxDegreesDelta * Mathf::Deg2Rad;
  // Returning the target direction itself stops the turn from passing it. With a limit of 30
  // degrees, forward to right is 90 apart, so the code goes on to turn 30 about up, reaching about
  // (0.5, 0, 0.87).
  if (angle <= maxRadians) return dirTarget * magnitude;
  Vector3 axis = Cross(dirCur, dirTarget);
  axis = axis.SqrMagnitude() < 1e-12f ? AnyPerpendicular(dirCur) : axis.Normalized();
  return RotateAboutAxis(dirCur, axis, maxRadians) * magnitude;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // Written as a negated test so that a NaN deltaTime also returns here, leaving currentVelocity
  // untouched.
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x). With smoothTime 0.5 and deltaTime 0.25, omega is 4, x is 1
  // and decay is 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the gap limits the speed: maxSpeed 10 and smoothTime 0.5 let the spring see at most 5
  // units. The working target below moves to match, while targetIn keeps the real goal for the
  // overshoot test.
  const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
  const Vector3 target = current - change;
  // Must be computed from the old velocity, before the next line overwrites it.
  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Passing the goal would oscillate around it: land on it and stop.
  if (Dot(targetIn - current, output - targetIn) > 0.0f) {
    output = targetIn;
    currentVelocity = zero;
  }
  return output;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
  // The normal is settled first because the tangent is built from it, and AnyPerpendicular needs
  // it to be unit. A near-zero normal becomes up, and a tangent parallel to the normal is replaced
  // by some perpendicular.
  normal = normal.Normalized();
  if (normal.SqrMagnitude() == 0.0f) normal = up;
  tangent = ProjectOnPlane(tangent, normal).Normalized();
  if (tangent.SqrMagnitude() == 0.0f) tangent = AnyPerpendicular(normal);
}

}  // namespace engine
