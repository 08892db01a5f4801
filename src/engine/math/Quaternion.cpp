/*
 * Creates, blends and converts rotations. Directions become quaternions through FromToRotation or,
 * by way of an orthonormal basis, LookRotation and FromBasis; angles enter through AngleAxis and
 * Euler and leave through ToAngleAxis and EulerAngles. Slerp, Lerp and RotateTowards flip signs
 * where needed to take the shorter arc, since q and -q are the same rotation. Degenerate input
 * mostly falls back to identity, so results stay usable as rotations.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Cosine threshold for "same": about 0.08 degrees between unit vectors, but 0.16 between
// quaternions, whose dot is the cosine of half the angle.
constexpr float kDotEqual = 1.0f - 1e-6f;

// Quaternion from an orthonormal basis given as its columns (right, up, forward).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  const float m00 = r.x, m10 = r.y, m20 = r.z;
  const float m01 = u.x, m11 = u.y, m21 = u.z;
  const float m02 = f.x, m12 = f.y, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Branch on the largest diagonal term so the square root never sees a tiny value.
  if (trace > 0.0f) {
    // The trace equals 4w^2 - 1, so s is 4w: identity has trace 3, s = 4 and w = 1.
    const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    // Here s is 4x: a half turn about X has diagonal (1, -1, -1), giving s = 4 and x = 1, where w
    // = 0 could not be a divisor.
    const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

// Wraps degrees into [0, 360), also for results that round up to 360.
float WrapDegrees(float degrees) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below; a tiny negative rounds up to 360
  // and is reset to 0.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r = 0.0f;
  return r;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return identity;
  // Rotating applies the quaternion on both sides, so it stores half the angle: 90 degrees about
  // up is about (0, 0.707, 0, 0.707).
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  const float s = Mathf::Sin(half);
  return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
  const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
  const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
  const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
  const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalize(*this);
  // Rotation matrix entries of R = Ry * Rx * Rz that isolate each angle:
  // m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  // Rounding can push the sine just past 1, where asin returns NaN.
  const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // The limit is a pitch of about 89.74 degrees; beyond it both atan2 arguments shrink towards
  // zero and yaw and roll turn noisy.
  if (Mathf::Abs(sinX) < 0.99999f) {
    ex = Mathf::Asin(sinX);
    ey = Mathf::Atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = Mathf::Atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Pitch at +/-90: yaw and roll turn about the same axis, so all of it goes to yaw.
    ex = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // At +90 pitch this yields yaw minus roll, at -90 their sum: yaw 50 and roll 20 read back as
    // 30 or 70.
    ey = Mathf::Atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
  const Vector3 from = fromDirection.Normalized();
  const Vector3 to = toDirection.Normalized();
  if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(from, to);
  if (d >= kDotEqual) return identity;
  // Opposite vectors have a zero cross product, so a perpendicular axis is chosen instead; up
  // takes over when `from` lies along X.
  if (d <= -kDotEqual) {
    Vector3 axis = Vector3::Cross(Vector3::right, from);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, from);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(from, to);
  // The cross product has length sin(a) and 1 + d is 1 + cos(a), which is the half-angle
  // quaternion scaled by 2cos(a/2); normalising removes that factor without trigonometry.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, f);
  r = r.Normalized();
  // Already unit length, as f and r are perpendicular units; it replaces `upwards`, which
  // therefore need not be perpendicular to forward.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float sqr = Dot(q, q);
  if (sqr < Mathf::Epsilon) return identity;
  // Dividing by the squared length keeps q * Inverse(q) at identity for non-unit input too.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Abs treats q and -q as one orientation, and Min keeps rounding from pushing acos out of its
  // domain.
  const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return d > kDotEqual ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend follow the shorter arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // Nearly parallel: sin(theta) is tiny, a normalised lerp is as exact.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = Mathf::Acos(d);
    const float sinTheta = Mathf::Sin(theta);
    wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    wb = Mathf::Sin(t * theta) / sinTheta;
  }
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also avoids dividing by zero, as Angle reports 0 for nearly equal rotations.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a delta of 30, t is 1/3; a negative delta turns away from `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float mag = Mathf::Sqrt(Dot(q, q));
  if (mag < 1e-6f) return identity;
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
  const Quaternion q = Normalize(*this);
  const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angleDegrees = 2.0f * Mathf::Acos(cosHalf) * Mathf::Rad2Deg;
  const float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - cosHalf * cosHalf));
  // With almost no turn, or a full one, the axis cannot be recovered from x, y and z.
  if (s < 1e-6f) {
    axis = Vector3::right;
    angleDegrees = 0.0f;
    return;
  }
  axis = Vector3{q.x / s, q.y / s, q.z / s};
}

// Holds for unit quaternions only and does not normalise, so callers must. For 90 degrees about
// up, forward gives t = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is right.
Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
  // v' = v + 2w (q x v) + 2 q x (q x v), the expansion of q v q*.
  const Vector3 qv{rotation.x, rotation.y, rotation.z};
  const Vector3 t = Vector3::Cross(qv, point) * 2.0f;
  return point + t * rotation.w + Vector3::Cross(qv, t);
}

}  // namespace engine
