/*
 * Checks the 4x4 matrix: building it from position, rotation and scale, taking it apart,
 * inverting, projecting, and converting to and from GLM. Vectors are columns, so in a product the
 * right-hand matrix acts first and the translation sits in column 3. The camera looks along +Z,
 * and the projection maps depth to -1 at the near plane and 1 at the far plane.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/GlmConvert.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0), then moves to (12, 0, 0). Another
  // order would give another point.
  EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), {12, 0, 0}));
  EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), {12, 0, 0}));
  // A direction takes scale and rotation but no translation.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), {2, 0, 0}));
  EXPECT_TRUE(Near(m.GetPosition(), {10, 0, 0}));
  EXPECT_TRUE(SameRotation(m.Rotation(), Quaternion::Euler(0, 90, 0)));
  EXPECT_TRUE(Near(m.LossyScale(), {2, 2, 2}));
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  const struct {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
  } cases[] = {{{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
               {{-5, 0, 7}, {80, -45, 170}, {0.5f, 2, 3}},
               {{0, 0, 0}, {0, 0, 0}, {4, 4, 4}}};
  for (const auto& c : cases) {
    const Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inv = m.Inverse();
    EXPECT_EQ(m * inv, Matrix4x4::identity);
    const Vector3 p{0.3f, -2, 5};
    EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p));
  }
  // A singular matrix has no inverse; zero is returned as the marker for that.
  EXPECT_EQ(Matrix4x4::zero.Inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4Test, ColumnsRowsAndTranspose) {
  Matrix4x4 m = Matrix4x4::Identity();
  m.SetColumn(3, {1, 2, 3, 1});
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
  EXPECT_EQ(m(1, 3), 2.0f);
  // Column 3, row 1 is stored at 3 * 4 + 1 = 13.
  EXPECT_EQ(m.Data()[13], 2.0f);  // column-major storage
  EXPECT_EQ(m.Transpose().GetRow(3), Vector4(1, 2, 3, 1));
  m.SetRow(2, {7, 8, 9, 10});
  // SetRow writes one component in each column, so row 2 shows up as the z of column 0.
  EXPECT_EQ(m.GetColumn(0).z, 7.0f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4Test, ProductAppliesRightOperandFirst) {
  const Matrix4x4 t = Matrix4x4::Translate({0, 0, 5});
  const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // Turned to (1, 0, 0) first, then moved by 5 along z. The reversed product below moves to (0, 0,
  // 6) first and turns that to (6, 0, 0).
  EXPECT_TRUE(Near((t * r).MultiplyPoint(Vector3::forward), {1, 0, 5}));
  EXPECT_TRUE(Near((r * t).MultiplyPoint(Vector3::forward), {6, 0, 0}));
  EXPECT_EQ(t * r, Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), Vector3::one));
}

TEST(Matrix4x4Test, PerspectiveMapsTheViewAxisIntoGlDepthRange) {
  const float nearZ = 0.3f;
  const float farZ = 100.0f;
  const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, nearZ, farZ);
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, nearZ}), {0, 0, -1}, 1e-4f));
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, farZ}), {0, 0, 1}, 1e-4f));
  // MultiplyPoint divides by w, so a point on the view axis stays at x = 0 and its depth falls
  // between the two planes.
  const Vector3 mid = p.MultiplyPoint({0, 0, 10});
  EXPECT_NEAR(mid.x, 0.0f, 1e-6f);
  EXPECT_GT(mid.z, -1.0f);
  EXPECT_LT(mid.z, 1.0f);
  // w_clip is the view-space depth, positive in front of the camera.
  EXPECT_NEAR((p * Vector4(0, 0, 10, 1)).w, 10.0f, 1e-5f);
  // The top edge of the frustum at depth d sits at d * tan(fov / 2).
  const float top = 10.0f * Mathf::Tan(30.0f * Mathf::Deg2Rad);
  EXPECT_NEAR(p.MultiplyPoint({0, top, 10}).y, 1.0f, 1e-4f);
  // The horizontal half extent is the vertical one times the aspect ratio, so the field of view
  // given is the vertical one.
  EXPECT_NEAR(p.MultiplyPoint({top * 16.0f / 9.0f, 0, 10}).x, 1.0f, 1e-4f);
  // An aspect of 0 would divide by zero, so the zero matrix comes back.
  EXPECT_EQ(Matrix4x4::Perspective(60.0f, 0.0f, nearZ, farZ), Matrix4x4::zero);
}

TEST(Matrix4x4Test, GlmConversionRoundTrips) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
  EXPECT_EQ(FromGlm(ToGlm(m)), m);
  // GLM indexes column first, so [3][1] is the y of the translation.
  EXPECT_EQ(ToGlm(m)[3][1], 2.0f);
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(FromGlm(ToGlm(q)), q);
  // A round trip alone could hide swapped quaternion components; rotating a vector on both sides
  // shows that the two libraries agree on their meaning.
  EXPECT_TRUE(Near(FromGlm(ToGlm(q) * ToGlm(Vector3{1, 2, 3})), q * Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
