/*
 * Checks Vector2, Vector3 and Vector4: equality and normalising thresholds, arithmetic, signed and
 * unsigned angles, projection, and the functions that move or turn one vector towards another.
 * Most inputs are small enough to work out by hand. EXPECT_EQ goes through the vectors' own
 * tolerant comparison, while Near is used where a test needs another margin. Compile-time
 * assertions fix the handedness that the signed angle tests rely on.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using mathtest::Near;

// Being a static_assert, this also requires Cross, the comparison and the direction constants to
// be usable in constant expressions.
static_assert(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right,
              "left-handed frame: up x forward points right");
static_assert(Vector3::Cross(Vector3::forward, Vector3::right) == Vector3::up);
static_assert(Vector3(Vector2(1, 2), 3).z == 3.0f);

TEST(VectorTest, EqualityUsesSquaredDistanceBelowOneETenMinusTen) {
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3 + 5e-6f));  // 2.5e-11 apart squared
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3 + 2e-5f));  // 4e-10 apart squared
  EXPECT_EQ(Vector2(1, 2), Vector2(1 + 5e-6f, 2));
  // The gap of 1e-4 squares to 1e-8, well over the 1e-10 limit.
  EXPECT_NE(Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 1e-4f));
}

TEST(VectorTest, NormaliseThresholdIsOneETenMinusFive) {
  // The threshold applies to the whole length, not to single components: {5e-6, 5e-6, 0} is about
  // 7.1e-6 long and so becomes zero.
  const struct {
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},   {{1.01e-5f, 0, 0}, {1, 0, 0}},  // just above the threshold
      {{0.99e-5f, 0, 0}, {0, 0, 0}},                                  // just below it
      {{5e-6f, 5e-6f, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(c.in.Normalized(), c.out, 1e-6f)) << c.in;
    // The in-place form must agree with the one that returns a copy, including below the
    // threshold.
    Vector3 v = c.in;
    v.Normalize();
    EXPECT_TRUE(Near(v, c.out, 1e-6f));
  }
  EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::zero);
  EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
}

TEST(VectorTest, ArithmeticAndIndexing) {
  Vector3 v{1, 2, 3};
  v += Vector3::one;
  v *= 2.0f;
  // (1, 2, 3) plus one is (2, 3, 4), doubled to (4, 6, 8).
  EXPECT_EQ(v, Vector3(4, 6, 8));
  EXPECT_EQ(-v / 2.0f, Vector3(-2, -3, -4));
  // Indexing must yield a writable reference; the neighbouring components stay as they were.
  v[1] = 9.0f;
  EXPECT_EQ(v[0], 4.0f);
  EXPECT_EQ(v[1], 9.0f);
  EXPECT_EQ(v[2], 8.0f);
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
  EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {0, 3, 4}), 5.0f);
  EXPECT_EQ(Vector3(Vector2(1, 2)).ToVector2(), Vector2(1, 2));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 4).ToVector3(), Vector3(1, 2, 3));
}

TEST(VectorTest, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::left), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f, 1e-4f);
  // These two differ only in length, which must not affect the angle.
  EXPECT_NEAR(Vector3::Angle({1, 0, 1}, {2, 0, 2}), 0.0f, 1e-2f);
  // A zero vector has no direction, and the result is 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
}

TEST(VectorTest, SignedAngleIsPositiveTurningRightAboutUp) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
  // Turning the axis over reverses the sign, as the same turn is now seen from the other side.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-4f);
  // In two dimensions the positive sense runs from right to up, which is counter-clockwise with y
  // pointing up.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(VectorTest, ReflectProjectAndClamp) {
  // Reflection flips the part along the normal: (1, -1, 0) - 2 * (-1) * up = (1, 1, 0).
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up), Vector2(1, 1));
  // The target need not be unit length: the dot product 8 over the squared length 4 gives 2, and 2
  // * (0, 2, 0) is (0, 4, 0).
  EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), Vector3(0, 0, 2));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 1}, 2.0f), Vector3(0, 0, 1));
}

TEST(VectorTest, LerpAndMoveTowards) {
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, {10, 0, 0}, 2.0f), Vector3(20, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3.0f), Vector3(10, 0, 0));
  // Start and goal coincide, so there is no direction to step along and the goal itself is
  // returned.
  EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 3.0f), Vector3(1, 1, 1));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4.0f), Vector2(0, 4));
}

TEST(VectorTest, SlerpKeepsArcAndBlendsLength) {
  // Direction and length blend separately: halfway between lengths 1 and 3 is 2, pointing 45
  // degrees to the right.
  const Vector3 mid = Vector3::Slerp(Vector3::forward, Vector3::right * 3.0f, 0.5f);
  EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-4f);
  EXPECT_TRUE(Near(mid.Normalized(), Vector3(1, 0, 1).Normalized()));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right));
  // Opposite directions still produce a unit-length halfway vector.
  const Vector3 half = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-4f);
  // Opposite vectors do not define one arc, so any halfway vector at right angles to forward is
  // accepted.
  EXPECT_NEAR(Vector3::Dot(half, Vector3::forward), 0.0f, 1e-4f);
}

TEST(VectorTest, RotateTowardsStepsInDegreesAndLands) {
  const Vector3 step = Vector3::RotateTowards(Vector3::forward, Vector3::right, 30.0f, 0.0f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, step, Vector3::up), 30.0f, 1e-3f);
  // The 120 degree limit covers the 90 degree turn, so the direction arrives. The length may grow
  // by only 0.5, so it stops at 1.5, short of 2.
  EXPECT_TRUE(
      Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 2.0f, 120.0f, 0.5f), Vector3::right * 1.5f));
}

TEST(VectorTest, SmoothDampReachesTargetWithoutPassingIt) {
  Vector3 pos{0, 0, 0};
  Vector3 vel;
  const Vector3 target{3, 0, 4};
  for (int i = 0; i < 600; ++i) {
    // The velocity is updated through vel on each call and must be kept between steps, or the
    // motion would start from rest every time.
    pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    // The dot product begins at -25 and turns positive only when the position lies beyond the
    // target as seen from the start.
    ASSERT_LE(Vector3::Dot(pos - target, target), 1e-4f) << "passed the goal at step " << i;
  }
  EXPECT_TRUE(Near(pos, target, 1e-3f));
}

TEST(VectorTest, OrthoNormalize) {
  Vector3 n{0, 2, 0};
  Vector3 t{1, 1, 0};
  // Both arguments are changed in place. The first becomes unit length, then the second loses its
  // part along it: (1, 1, 0) becomes (1, 0, 0).
  Vector3::OrthoNormalize(n, t);
  EXPECT_EQ(n, Vector3::up);
  EXPECT_EQ(t, Vector3::right);
}

}  // namespace
}  // namespace engine
