#pragma once
// Unit quaternion rotations. Euler angles are degrees and compose as
// Euler(x, y, z) = Y * X * Z: the Z roll applies first, then the X pitch, then
// the Y yaw. Authored rotations in the game's data rely on that order.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

  static const Quaternion identity;

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation of `degrees` about `axis` (need not be unit; a zero axis gives identity).
  // AngleAxis(90, up) * forward == right.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose +Z faces `forward` and whose +Y leans towards `upwards`.
  // A zero forward gives identity; an up parallel to forward falls back to the
  // shortest turn from +Z onto forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Smallest angle in degrees between the two orientations, [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend along the shorter arc.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns `from` towards `to` by at most maxDegreesDelta; lands exactly on `to`.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Unit length; a ~zero quaternion becomes identity.
  static Quaternion Normalize(const Quaternion& q);

  // Euler angles in degrees with every component in [0, 360). Near the
  // +/-90 pitch singularity the roll (z) is reported as 0.
  Vector3 EulerAngles() const;
  Quaternion Normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  // Angle in degrees [0, 360] and unit axis; identity reports axis +X.
  void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }
  void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    *this = FromToRotation(fromDirection, toDirection);
  }
};

// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates the vector.
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
// Same orientation within ~0.16 degrees. q and -q compare unequal, as the dot
// test they share with the rest of the engine does not fold the sign.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
