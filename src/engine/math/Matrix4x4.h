#pragma once
// 4x4 float matrix, column-major like the GPU wants it: element (row, col) is
// m[col * 4 + row]. Points are column vectors, so A * B applies B first.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Matrix4x4 {
 public:
  // All zeros; use Identity() or TRS() for something useful.
  constexpr Matrix4x4() = default;
  // Columns in order.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m_{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;
  static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

  // Translation * Rotation * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);
  // Projection for a left-handed view space whose camera looks down +Z. Clip
  // space is OpenGL's: after the w divide, z = near maps to -1 and z = far to
  // +1, and w_clip equals the view-space z. fovDegrees is the vertical field of
  // view, aspect is width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // Orthographic counterpart with the same handedness and depth range.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  constexpr float operator()(int row, int col) const { return m_[Index(row, col)]; }
  constexpr float& operator()(int row, int col) { return m_[Index(row, col)]; }
  // Raw column-major storage (16 floats) for upload.
  constexpr const float* Data() const { return m_; }

  // General inverse; a singular matrix gives the zero matrix.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;

  // Full projective transform including the divide by w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform: ignores the bottom row, no divide. Cheaper for TRS matrices.
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Direction transform: no translation.
  Vector3 MultiplyVector(const Vector3& vector) const;

  // Indices wrap modulo 4 rather than reading past the storage.
  Vector4 GetColumn(int index) const;
  void SetColumn(int index, const Vector4& column);
  Vector4 GetRow(int index) const;
  void SetRow(int index, const Vector4& row);

  Vector3 GetPosition() const { return {m_[12], m_[13], m_[14]}; }
  // Rotation of a TRS matrix with positive scale; shear is ignored.
  Quaternion Rotation() const;
  // Lengths of the basis columns (scale of a TRS matrix, sign lost).
  Vector3 LossyScale() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  // Element-wise with a 1e-6 tolerance.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

 private:
  static constexpr int Index(int row, int col) { return (col & 3) * 4 + (row & 3); }
  float m_[16] = {};
};

inline constexpr Matrix4x4 Matrix4x4::identity = Matrix4x4::Identity();
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
