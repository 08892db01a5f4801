/*
 * Checks the scalar math helpers, with most weight on the places where a simple formula breaks:
 * angles crossing 0 or 360, time steps of zero or of great length, halves, NaN, and values too
 * large for an int. Angle helpers work in degrees and trigonometry in radians. The SmoothDamp
 * tests carry the velocity from call to call, as the function reads and updates it through its
 * argument.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct AngleCase {
  float a;
  float b;
  float expected;
};

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
  // Results lie above -180 and up to 180, so a half turn is positive either way: both 0 to 180 and
  // 0 to -180 give 180. Whole turns drop out, as in 1080 to 1170.
  const AngleCase cases[] = {
      {0, 90, 90},    {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
      {0, -180, 180}, {720, 0, 0},   {-45, 45, 90}, {0, 540, 180},  {1080, 1170, 90},
  };
  for (const AngleCase& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
  }
}

TEST(MathfTest, Wrap360KeepsAnglesInRangeToTheBitAndNeverGives360) {
  struct WrapCase {
    float degrees;
    float expected;
  };
  const WrapCase cases[] = {
      {0, 0},    {359.5f, 359.5f}, {360, 0},   {720, 0},       {370, 10},   {-10, 350},
      {-360, 0}, {-370, 350},      {-0.0f, 0}, {1e-7f, 1e-7f}, {-1e-6f, 0},  // 360 - 1e-6 rounds to 360 in float:
                                                                             // wrapped to 0, not 360
  };
  for (const WrapCase& c : cases) {
    const float wrapped = Mathf::Wrap360(c.degrees);
    // Exact on purpose: in-range angles must not pick up rounding error.
    EXPECT_EQ(wrapped, c.expected) << c.degrees;
    EXPECT_GE(wrapped, 0.0f) << c.degrees;
    EXPECT_LT(wrapped, 360.0f) << c.degrees;
  }
  // An angle already in range comes back unchanged, where the floor-based
  // Repeat may not.
  for (float a = 0.0f; a < 360.0f; a += 7.3f) EXPECT_EQ(Mathf::Wrap360(a), a);
  // NaN and infinity have no equivalent angle, so the result is NaN instead of some number in
  // range.
  EXPECT_TRUE(std::isnan(Mathf::Wrap360(NAN)));
  EXPECT_TRUE(std::isnan(Mathf::Wrap360(INFINITY)));
}

TEST(MathfTest, LerpAngleCrossesZeroAndClampsT) {
  // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);  // not wrapped
  EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, -1.0f), 0.0f, 1e-4f);
}

TEST(MathfTest, MoveTowardsAngleStepsAcrossTheWrapAndLands) {
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // The short way is down through 0, so the step is subtracted: 10 - 5 = 5.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
  // Within one step it lands on the target as given, not on an equivalent angle.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 370.0f, 30.0f), 370.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(0.0f, 0.0f, 0.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  // Only 1 is left and the step is 3, so it stops on the target.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  // From a small fraction of the 0.3 smoothing time to more than three times it, as long steps are
  // where a spring tends to overshoot.
  const float dts[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.25f, 1.0f};
  for (float dt : dts) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 2000; ++i) {
      value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
      // ASSERT stops at the first overshoot instead of repeating the failure for the remaining
      // steps.
      ASSERT_LE(value, 10.0f) << "dt " << dt << " step " << i;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f) << "dt " << dt;
  }
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
  float velocity = 0.0f;
  const float dt = 0.1f;
  float value = 0.0f;
  for (int i = 0; i < 5; ++i) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, dt);
    // The speed cap of 2 allows at most 2 * 0.1 = 0.2 per step; the rest is rounding slack.
    EXPECT_LE(next - value, 2.0f * dt + 1e-4f);
    value = next;
  }
  // With no time passed neither value nor velocity may change. Deriving a velocity by dividing by
  // the time step would give NaN or infinity here.
  velocity = 3.0f;
  EXPECT_FLOAT_EQ(Mathf::SmoothDamp(5.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
  EXPECT_FLOAT_EQ(velocity, 3.0f);
  EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfTest, SmoothDampAngleFollowsTheShortArc) {
  float velocity = 0.0f;
  float angle = 350.0f;
  for (int i = 0; i < 600; ++i)
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
  // Compared as an angle, because the unwrapped value settles near 370, not 10.
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
  EXPECT_GT(angle, 355.0f);  // went up through 360, not down through 180
}

TEST(MathfTest, RoundHalvesToEven) {
  // Ties go to the even neighbour: 0.5 to 0, 1.5 to 2 and 2.5 to 2. 1e9 is exactly representable
  // as a float, so the large case is exact too.
  const struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {7.0f, 7},  {1e9f, 1000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

// Casting a float outside the int range is undefined in C++, so these helpers give INT_MAX or
// INT_MIN instead, and 0 for NaN.
TEST(MathfTest, ToIntConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
  EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
}

TEST(MathfTest, RepeatAndPingPong) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  // Negative input wraps upwards; a plain fmod would give -10.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(360.0f, 360.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 2.0f), 0.5f);
  // Goes up to 2 and comes back down, so 3 gives 1 and the cycle repeats after 4.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
}

TEST(MathfTest, LerpFamily) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  // 2 + 1.5 * (4 - 2) = 5; the clamped Lerp above stops at 4.
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends would divide by zero, so the result is defined as 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  // The result is 1 or -1 for these inputs and not 0, so it can serve as a factor without wiping
  // out a value.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0001f), -1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance grows with the size of the operands: 0.5 is tiny next to a million, while 1e-7
  // next to zero is already too much.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(MathfTest, PowersOfTwo) {
  // Ties go up: 3 lies midway between 2 and 4 and gives 4, and 96 gives 128 while 95 gives 64.
  // Zero and negatives give 0. INT_MAX gives 1 << 30, since the next power does not fit in an int.
  const struct {
    int in;
    int closest;
  } cases[] = {{0, 0},
               {-5, 0},
               {1, 1},
               {2, 2},
               {3, 4},
               {5, 4},
               {6, 8},
               {7, 8},
               {100, 128},
               {96, 128},
               {95, 64},
               {1 << 30, 1 << 30},
               {INT_MAX, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
}

TEST(MathfTest, TrigWorksInRadians) {
  EXPECT_NEAR(Mathf::Sin(90.0f * Mathf::Deg2Rad), 1.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Atan2(1.0f, 0.0f) * Mathf::Rad2Deg, 90.0f, 1e-4f);
  EXPECT_NEAR(Mathf::Acos(-1.0f), Mathf::PI, 1e-6f);
}

}  // namespace
}  // namespace engine
