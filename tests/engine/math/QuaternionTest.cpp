/*
 * Checks Quaternion against known directions and angles: building from an axis or Euler angles,
 * reading either back, look and from-to rotations, blending, inversion and composition. Angles are
 * in degrees, and a quaternion times a vector rotates that vector. Tests that care only about a
 * direction rotate a vector and compare the result, because q and -q are the same rotation. The
 * tests share no state, so each can be read and run alone.
 */
#include <gtest/gtest.h>

#include "MathTestHelpers.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

TEST(QuaternionTest, AngleAxisAboutUpTurnsForwardToTheRight) {
  // A positive angle about up takes forward to right, and one about right takes forward to down,
  // so a positive pitch looks at the ground.
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(-90, Vector3::up) * Vector3::forward, Vector3::left));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::right) * Vector3::forward, Vector3::down));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::forward) * Vector3::up, Vector3::left));
  // A zero axis has no direction to turn about, so the angle of 45 is dropped and the result is
  // identity.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

// One row: rotating in by Euler(euler) must give expected. The euler fields are degrees about x, y
// and z.
struct EulerDirectionCase {
  Vector3 euler;
  Vector3 in;
  Vector3 expected;
};

TEST(QuaternionTest, EulerSingleAxisTurns) {
  // Only one angle is non-zero in each row, so this pins the sign of each axis without depending
  // on the order in which the axes are applied.
  const EulerDirectionCase cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},  {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},       {{0, 0, 90}, Vector3::up, Vector3::left},
      {{-90, 0, 0}, Vector3::forward, Vector3::up},    {{0, 180, 0}, Vector3::forward, Vector3::back},
      {{0, -90, 0}, Vector3::right, Vector3::forward},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.expected)) << "Euler" << c.euler << " * " << c.in;
  }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 10}, {80, -30, 200}, {90, 45, 30}, {0, 0, 0}, {359, 1, 181}};
  for (const Vector3& e : angles) {
    // The rightmost factor acts on a vector first, so this product rolls about z, then pitches
    // about x, then yaws about y.
    const Quaternion composed =
        Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    EXPECT_EQ(Quaternion::Euler(e), composed) << e;
  }
  // Roll first, then pitch: right is rolled to up, which the pitch then tips forward.
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::forward));
  // Pitch first would have given up instead: the order matters.
  EXPECT_FALSE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right, Vector3::up));
}

TEST(QuaternionTest, EulerAnglesRoundTripInZeroTo360) {
  // Inputs may be negative or beyond a full turn: -10 comes back as 350 and 370 as 10. Pitch stays
  // within 90 degrees of level in every row, since beyond that a different triple describes the
  // same rotation. The -0.0001 row must return just under 360; a result of 0 would be a whole turn
  // off.
  const struct {
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},          {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
      {{0, -0.0001f, 0}, {0, 359.9999f, 0}}, {{45, 180, 270}, {45, 180, 270}},   {{89, 10, 20}, {89, 10, 20}},
      {{271, 10, 20}, {271, 10, 20}},
  };
  for (const auto& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_TRUE(Near(e, c.out, 2e-2f)) << c.in << " -> " << e;
  }
}

TEST(QuaternionTest, EulerAnglesStayInRangeAndReproduceTheRotation) {
  // Includes the +/-90 pitch singularity, where yaw and roll share an axis.
  const Vector3 angles[] = {{90, 0, 0},      {-90, 0, 0},       {90, 30, 0},     {90, 30, 40},
                            {-90, 30, 40},   {270, 10, 0},      {180, 0, 0},     {0, 180, 180},
                            {180, 180, 180}, {0, 0, -0.00001f}, {135, 225, 315}, {-1e-3f, -1e-3f, -1e-3f}};
  for (const Vector3& in : angles) {
    const Quaternion q = Quaternion::Euler(in);
    const Vector3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The range is half open, so 360 itself fails. Adding 360 to a tiny negative angle can break
      // this: 360 - 0.00001 rounds to exactly 360 in a float.
      EXPECT_GE(e[i], 0.0f) << in << " -> " << e;
      EXPECT_LT(e[i], 360.0f) << in << " -> " << e;
    }
    // The rotation is compared, not the angles, because several triples can mean the same turn:
    // {180, 180, 180} equals {0, 0, 0}.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f)) << in << " -> " << e;
  }
  // With pitch at 90 only the difference of yaw and roll matters. Roll is reported as exactly 0
  // and yaw carries the rest, here 30 - 40 = -10, or 350.
  const Vector3 gimbal = Quaternion::Euler(90, 30, 40).EulerAngles();
  EXPECT_NEAR(gimbal.x, 90.0f, 1e-2f);
  EXPECT_EQ(gimbal.z, 0.0f);
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKeptUp) {
  // The directions are not all unit length, and the last is almost straight down, where the up
  // hint nearly lines up with forward.
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.01f}};
  for (const Vector3& d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::forward, d.Normalized())) << d;
    EXPECT_GE((q * Vector3::up).y, -1e-5f) << d;
    // A right axis with no height means the view is level from side to side, whatever its pitch.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-4f) << "no roll for " << d;
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  // With right as the up hint, the view rolls by -90 about forward, which carries up onto right.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 0, -90)));
}

TEST(QuaternionTest, LookRotationDegenerateInputsAreFinite) {
  const Quaternion zero = Quaternion::LookRotation(Vector3::zero);
  EXPECT_EQ(zero, Quaternion::identity);
  // Forward and up are parallel here, so they cannot fix a right axis. The roll is left open; only
  // the facing and the absence of NaN are checked.
  const Quaternion straightUp = Quaternion::LookRotation(Vector3::up, Vector3::up);
  EXPECT_FALSE(std::isnan(straightUp.x) || std::isnan(straightUp.w));
  EXPECT_TRUE(Near(straightUp * Vector3::forward, Vector3::up));
  Quaternion set;
  set.SetLookRotation(Vector3::back);
  EXPECT_TRUE(Near(set * Vector3::forward, Vector3::back));
}

TEST(QuaternionTest, FromToRotationIncludingOpposites) {
  // For opposite vectors any perpendicular axis gives a valid half turn, so the test checks where
  // from lands and not which quaternion was chosen. Inputs need not be unit length.
  const struct {
    Vector3 from;
    Vector3 to;
  } cases[] = {{Vector3::forward, Vector3::right}, {Vector3::up, {1, 1, 0}},     {Vector3::forward, Vector3::back},
               {Vector3::right, Vector3::left},    {Vector3::up, Vector3::down}, {{1, 2, 3}, {1, 2, 3}}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()))
        << c.from << " -> " << c.to;
  }
}

TEST(QuaternionTest, AngleSlerpAndRotateTowards) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  // Exactly zero is required. If the dot product came out one rounding step below 1, twice its arc
  // cosine would already be about 0.04 degrees.
  EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
  // The sign of the quaternion does not change the angle.
  EXPECT_NEAR(Quaternion::Angle(a, {-b.x, -b.y, -b.z, -b.w}), 90.0f, 1e-3f);

  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // Slerp clamps t to 1 and stops at b, while the unclamped form carries on to twice the 90 degree
  // turn.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // A straight blend of two unit quaternions is shorter than 1, so Lerp has to normalise its
  // result.
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);

  // Slerp takes the short way even when handed the far-signed twin.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));

  const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
  EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
  // The allowed 200 degrees exceed the 90 that remain, so the step ends on b and does not
  // overshoot.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b);
}

TEST(QuaternionTest, InverseComposeAndEquality) {
  const Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
  const Vector3 v{1, 2, 3};
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(Near((q * q) * v, q * (q * v)));
  EXPECT_NE(q, Quaternion::identity);
  // A zero quaternion has no length to divide by, so normalising it falls back to identity.
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
  EXPECT_EQ(Quaternion(0, 0, 0, 2).Normalized(), Quaternion::identity);
}

TEST(QuaternionTest, ToAngleAxis) {
  float angle = 0.0f;
  Vector3 axis;
  // The axis has length 2 on purpose: its length must not alter the angle, and it is read back as
  // a unit vector.
  Quaternion::AngleAxis(60, {0, 2, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 60.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3::up));
  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  // Identity turns about no particular axis, so right is the fixed answer.
  EXPECT_EQ(axis, Vector3::right);
}

}  // namespace
}  // namespace engine
