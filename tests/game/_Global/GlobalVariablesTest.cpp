/*
 * Checks the game's global helpers, from number grouping, angles and layer masks to reward rolls,
 * animation ids, frame times and screen sides. Plain calculations run as simple or table-driven
 * tests, while those that need frames or a camera get a fresh world per test. Values such as
 * deltaTime and mainCamera are global and outlive that world, so the tests using them set or clear
 * them themselves.
 */
#include "support/WorldFixture.h"

#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "_Global/UpdateTimedeltatime.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace game;

struct GroupingCase {
  int number;
  const char* text;
};
class GroupingTest : public ::testing::TestWithParam<GroupingCase> {};
TEST_P(GroupingTest, DotsBetweenGroupsOfThreeFromTheRight) {
  EXPECT_EQ(GlobalVariables::FormatNumberWithCommas(GetParam().number), GetParam().text);
}
// The separator is a dot, and the minus sign does not count as a digit: -100 stays ungrouped. The
// smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int; it has no
// positive counterpart, so negating it first would overflow.
INSTANTIATE_TEST_SUITE_P(Numbers, GroupingTest,
                         ::testing::Values(GroupingCase{0, "0"}, GroupingCase{100, "100"}, GroupingCase{999, "999"},
                                           GroupingCase{1000, "1.000"}, GroupingCase{100000, "100.000"},
                                           GroupingCase{1234567, "1.234.567"}, GroupingCase{999999999, "999.999.999"},
                                           GroupingCase{-100, "-100"}, GroupingCase{-1000, "-1.000"},
                                           GroupingCase{-2147483647 - 1, "-2.147.483.648"}));

struct AngleCase {
  float angle;
  float normalized;
};
class NormalizeAngleTest : public ::testing::TestWithParam<AngleCase> {};
TEST_P(NormalizeAngleTest, BringsTheAngleIntoZeroTo360) {
  const float result = GlobalVariables::NormalizeAngle(GetParam().angle);
  // This comparison allows a few units of rounding, so the half-open range is checked separately:
  // exactly 360 must never come out.
  EXPECT_FLOAT_EQ(result, GetParam().normalized);
  EXPECT_GE(result, 0.0f);
  EXPECT_LT(result, 360.0f);
}
// For -0.000001, adding 360 in float rounds to exactly 360, so the result has to wrap once more to
// 0.
INSTANTIATE_TEST_SUITE_P(Angles, NormalizeAngleTest,
                         ::testing::Values(AngleCase{-30.0f, 330.0f}, AngleCase{720.0f, 0.0f}, AngleCase{370.0f, 10.0f},
                                           AngleCase{0.0f, 0.0f}, AngleCase{-360.0f, 0.0f},
                                           AngleCase{-0.000001f, 0.0f}));

TEST(GlobalVariablesTest, AnglesAndSides) {
  EXPECT_TRUE(GlobalVariables::CheckIsLeft(0.0f, 90.0f));
  EXPECT_FALSE(GlobalVariables::CheckIsLeft(0.0f, -90.0f));
  EXPECT_FALSE(GlobalVariables::CheckIsLeft(45.0f, 45.0f)) << "equal angles are not left";
  // With the formula of the next test, 180 degrees becomes a float just above pi, whose sine is
  // slightly negative, so the strict comparison with zero gives false.
  EXPECT_FALSE(GlobalVariables::CheckIsLeft(0.0f, 180.0f)) << "opposite angles are not left";
}

TEST(GlobalVariablesTest, CheckIsLeftMatchesSeparatelyRoundedProducts) {
  // The reference rounds each product to float before subtracting, which is
  // what an arm64 build without fused multiply-adds computes too.
  for (float a = -360.0f; a <= 360.0f; a += 7.3f) {
    for (float b = -360.0f; b <= 360.0f; b += 11.9f) {
      const float r1 = a * 0.017453292f, r2 = b * 0.017453292f;
      // Storing to a volatile float forces the rounding and keeps the compiler from fusing a
      // product with the subtraction. For equal angles both products are then identical and the
      // difference is exactly 0; a fused form could leave a tiny remainder with either sign.
      volatile float p = std::cos(r1) * std::sin(r2);
      volatile float q = std::sin(r1) * std::cos(r2);
      const float difference = p - q;
      EXPECT_EQ(GlobalVariables::CheckIsLeft(a, b), difference > 0.0f) << a << " " << b;
    }
  }
}

TEST(GlobalVariablesTest, LayerMaskTestUsesTheLowFiveBits) {
  const engine::LayerMask onlySix(1 << 6);
  EXPECT_TRUE(GlobalVariables::IsLayerInLayerMask(6, onlySix));
  // 38 is 32 + 6, so its low five bits are 6; likewise -26 + 32 = 6 below.
  EXPECT_TRUE(GlobalVariables::IsLayerInLayerMask(38, onlySix));
  EXPECT_FALSE(GlobalVariables::IsLayerInLayerMask(7, onlySix));
  EXPECT_TRUE(GlobalVariables::IsLayerInLayerMask(31, engine::LayerMask(static_cast<int32_t>(0x80000000u))));
  EXPECT_TRUE(GlobalVariables::IsLayerInLayerMask(-26, onlySix)) << "negative layers wrap the same way";
}

TEST(GlobalVariablesTest, GroundIntersection) {
  EXPECT_EQ(GlobalVariables::CalculateIntersectionWithGround({0, 5, 0}, {1, 0, 0}, 0.0f), engine::Vector3(0, 0, 0));
  // The ray drops 1 per unit of travel, so from height 5 it lands after 5 units, at z = 5. The
  // horizontal ray above never lands and yields the zero vector.
  EXPECT_EQ(GlobalVariables::CalculateIntersectionWithGround({0, 5, 0}, {0, -1, 1}, 0.0f), engine::Vector3(0, 0, 5));
  EXPECT_EQ(GlobalVariables::CalculateIntersectionWithGround({0, 5, 0}, {0, 1, 0}, 0.0f), engine::Vector3(0, 0, 0))
      << "a ray pointing away still meets the plane's line behind its origin";
}

TEST(GlobalVariablesTest, RewardRollsIncludeBothBounds) {
  engine::Random::InitState(7);
  EXPECT_EQ(GlobalVariables::CalculateEXPReceive(3, 3), 3);
  std::set<int> seen;
  // With 11 possible values, 500 rolls all but surely hit both bounds, and the fixed seed makes
  // the outcome repeatable. The set is ordered, so its first and last elements are the extremes.
  for (int i = 0; i < 500; ++i) seen.insert(GlobalVariables::CalculateGoldReceive(10, 20));
  EXPECT_TRUE(seen.count(10) && seen.count(20));
  EXPECT_EQ(*seen.begin(), 10);
  EXPECT_EQ(*seen.rbegin(), 20);
  EXPECT_FLOAT_EQ(GlobalVariables::AttackSpeedToAnimationSpeed(2.0f), 0.5f);
}

TEST(GlobalAnimIDsTest, IdsAreTheEngineHashOfTheirNames) {
  EXPECT_EQ(GlobalAnimIDs::GetParamIDSpeed, engine::AnimatorHash::StringToHash("Speed"));
  // The hashed text is the animator's own name, which can differ from the constant's identifier.
  EXPECT_EQ(GlobalAnimIDs::GetAnimIRocket3_2, engine::AnimatorHash::StringToHash("RocketCrash 0"));
  EXPECT_NE(GlobalAnimIDs::GetAnimIDIdle, GlobalAnimIDs::GetAnimIDDie);
}

using GlobalTimesTest = enginetest::WorldFixture;
TEST_F(GlobalTimesTest, FrameTimesAreCopiedEachFrame) {
  GlobalVariables::deltaTime = 0;
  Make("Clock")->AddComponent<UpdateTimedeltatime>();
  Step(0.05f);
  EXPECT_FLOAT_EQ(GlobalVariables::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(GlobalVariables::fixed_deltaTime, 0.02f);
  // Scaling affects the copied frame time: 0.05 x 0.5 = 0.025.
  engine::Time::SetTimeScale(0.5f);
  Step(0.05f);
  EXPECT_FLOAT_EQ(GlobalVariables::deltaTime, 0.025f);
}

using ScreenSideTest = enginetest::WorldFixture;
TEST_F(ScreenSideTest, ComparesScreenXThroughTheMainCamera) {
  // Must run before mainCamera is assigned. The results are 1 when the first point is further
  // right, 0 when it is not, and -1 when no answer exists.
  EXPECT_EQ(GlobalVariables::CompareLeftRight({0, 0, 5}, {1, 0, 5}), -1) << "no camera yet: undecidable";
  engine::GameObject* go = Make("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  GlobalVariables::mainCamera = camera;
  EXPECT_EQ(GlobalVariables::CompareLeftRight({-1, 0, 5}, {1, 0, 5}), 0);
  EXPECT_EQ(GlobalVariables::CompareLeftRight({2, 0, 5}, {1, 0, 5}), 1);
  EXPECT_EQ(GlobalVariables::CompareLeftRight({1, 3, 5}, {1, -2, 5}), 0) << "same screen x: 0; y is ignored";
  const float nan = std::nanf("");
  // NaN is neither less than, equal to nor greater than any number, so it has to end up as
  // undecidable rather than as a side.
  EXPECT_EQ(GlobalVariables::CompareLeftRight({nan, 0, 5}, {1, 0, 5}), -1);
  // Clears the global reference so that no later test starts with this world's camera.
  GlobalVariables::mainCamera.Reset();
}

TEST(ReachabilityTest, NoAgentIsNeverReachable) {
  EXPECT_FALSE(GlobalVariables::IsDestinationReachable(nullptr, {0, 0, 0}));
}
