/*
 * Builds, combines and applies 4x4 transforms held column by column, with the scaled axes in
 * columns 0 to 2 and the position in column 3. Translate, Rotate and Scale are TRS with neutral
 * values for the other parts, while projections, transpose, determinant and inverse are left to
 * GLM. Perspective, Ortho and Inverse answer degenerate input with the zero matrix instead of
 * dividing by zero.
 */
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/GlmConvert.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // The vector rotation below assumes unit length; an unnormalised quaternion would distort the
  // axes and so the scale.
  const Quaternion q = rotation.Normalized();
  // Basis columns are the rotated unit axes times their scale.
  const Vector3 right = q * Vector3::right * scale.x;
  const Vector3 up = q * Vector3::up * scale.y;
  const Vector3 forward = q * Vector3::forward * scale.z;
  return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) { return TRS(position, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Written as negated comparisons so that a NaN aspect or angle also fails; equal near and far
  // would make the depth divisor zero.
  if (!(aspect > 0.0f) || zNear == zFar || !(fovDegrees > 0.0f && fovDegrees < 180.0f)) return zero;
  return FromGlm(glm::perspectiveLH_NO(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (left == right || bottom == top || zNear == zFar) return zero;
  return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Inverse() const {
  const glm::mat4 m = ToGlm(*this);
  const float det = glm::determinant(m);
  // The zero test is exact, so nearly singular matrices are still inverted; the finite test
  // catches overflow and NaN elements.
  if (det == 0.0f || !std::isfinite(det)) return zero;
  return FromGlm(glm::inverse(m));
}

Matrix4x4 Matrix4x4::Transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::Determinant() const { return glm::determinant(ToGlm(*this)); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p, 1.0f);
  // With a Perspective matrix w is the view-space depth, so a point level with the camera has w =
  // 0 and is returned undivided.
  if (r.w == 0.0f) return r.ToVector3();
  return r.ToVector3() / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  // The bottom row of a TRS matrix is (0, 0, 0, 1), which makes w 1, so for those this matches
  // MultiplyPoint.
  return {m_[0] * p.x + m_[4] * p.y + m_[8] * p.z + m_[12], m_[1] * p.x + m_[5] * p.y + m_[9] * p.z + m_[13],
          m_[2] * p.x + m_[6] * p.y + m_[10] * p.z + m_[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m_[0] * v.x + m_[4] * v.y + m_[8] * v.z, m_[1] * v.x + m_[5] * v.y + m_[9] * v.z,
          m_[2] * v.x + m_[6] * v.y + m_[10] * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
  // Masking handles negatives too: -1 & 3 is 3, and 5 & 3 is 1.
  const int c = index & 3;
  return {m_[c * 4], m_[c * 4 + 1], m_[c * 4 + 2], m_[c * 4 + 3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  const int c = index & 3;
  m_[c * 4] = column.x;
  m_[c * 4 + 1] = column.y;
  m_[c * 4 + 2] = column.z;
  m_[c * 4 + 3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
  const int r = index & 3;
  return {m_[r], m_[4 + r], m_[8 + r], m_[12 + r]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  const int r = index & 3;
  m_[r] = row.x;
  m_[4 + r] = row.y;
  m_[8 + r] = row.z;
  m_[12 + r] = row.w;
}

Quaternion Matrix4x4::Rotation() const {
  const Vector3 forward = GetColumn(2).ToVector3();
  const Vector3 up = GetColumn(1).ToVector3();
  // LookRotation normalises the axes it builds, which drops positive scale; the X column is not
  // read.
  return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::LossyScale() const {
  return {GetColumn(0).ToVector3().Magnitude(), GetColumn(1).ToVector3().Magnitude(),
          GetColumn(2).ToVector3().Magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 out;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m_[k * 4 + r] * b.m_[c * 4 + k];
      out.m_[c * 4 + r] = sum;
    }
  }
  return out;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  const float* m = a.m_;
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // The tolerance is absolute: from 16 upwards neighbouring floats lie more than 1e-6 apart, so
    // only equal values pass.
    if (Mathf::Abs(a.m_[i] - b.m_[i]) > 1e-6f) return false;
  }
  return true;
}

}  // namespace engine
