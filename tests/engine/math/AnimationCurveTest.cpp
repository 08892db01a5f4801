/*
 * Checks how a keyframe curve is built, edited and sampled. Keys are kept sorted by time, and
 * Evaluate relies on that order to blend the two keys around the given time with a cubic Hermite.
 * Outside the key range the nearest end value holds. The factory curves are tested against closed
 * formulas, the hand-made ones against worked basis values.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  // With no keys there is nothing to clamp to, so the result is 0.
  EXPECT_EQ(empty.Evaluate(3.0f), 0.0f);
  EXPECT_EQ(empty.length(), 0);
  AnimationCurve one;
  one.AddKey(2.0f, 7.0f);
  EXPECT_EQ(one.Evaluate(-10.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(2.0f), 7.0f);
  EXPECT_EQ(one.Evaluate(10.0f), 7.0f);
}

TEST(AnimationCurveTest, LinearHitsKeysInterpolatesAndClamps) {
  const AnimationCurve c = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
  // The slope is 5 per unit of time: 10 + 0.5 * 5 = 12.5 at 1.5. Times 0 and 99 clamp to the end
  // values.
  const struct {
    float t;
    float v;
  } cases[] = {{1.0f, 10.0f}, {3.0f, 20.0f}, {2.0f, 15.0f}, {1.5f, 12.5f}, {0.0f, 10.0f}, {99.0f, 20.0f}};
  for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-5f) << k.t;
  EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurveTest, EaseInOutIsSmoothstep) {
  const AnimationCurve c = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);
  EXPECT_NEAR(c.Evaluate(1.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3 at s = 0.25
  EXPECT_LT(c.Evaluate(0.1f), 0.1f / 2.0f);        // slower than linear at the start
}

TEST(AnimationCurveTest, HermiteUsesTangentsBetweenKeys) {
  AnimationCurve c;
  c.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 4.0f));
  c.AddKey(Keyframe(1.0f, 1.0f, 4.0f, 0.0f));
  c.AddKey(Keyframe(2.0f, 0.0f, 0.0f, 0.0f));
  // s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f + 0.125f * 4.0f - 0.125f * 4.0f, 1e-6f);
  // At s = 0.25: h01 = 0.15625, h10 = 0.140625, h11 = -0.046875, giving 0.53125.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f + 0.140625f * 4.0f - 0.046875f * 4.0f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(c.Evaluate(1.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, KeysStaySortedAndSameTimeReplaces) {
  AnimationCurve c;
  // AddKey returns the index where the key landed after sorting.
  EXPECT_EQ(c.AddKey(2.0f, 2.0f), 0);
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(1.0f, 5.0f), 1);
  // Same time as an existing key, so its value is replaced and the length stays 3.
  EXPECT_EQ(c.AddKey(1.0f, 1.0f), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys[1].value, 1.0f);
  // Moving a key in time re-sorts it: times 0, 1, 2 become 1, 2, 3 and the key ends at index 2.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 3.0f)), 2);
  EXPECT_EQ(c.keys.front().time, 1.0f);
  EXPECT_EQ(c.MoveKey(7, Keyframe(3.0f, 3.0f)), -1);
  c.RemoveKey(0);
  // An index out of range is ignored, so only one key is gone.
  c.RemoveKey(99);
  EXPECT_EQ(c.length(), 2);
  const AnimationCurve unsorted({Keyframe(5, 1), Keyframe(1, 0)});
  EXPECT_EQ(unsorted.keys.front().time, 1.0f);
}

TEST(AnimationCurveTest, SteppedTangentHoldsAndNaNTimeIsSafe) {
  // An infinite out tangent holds the first value until the next key's time is reached.
  AnimationCurve c({Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
  EXPECT_EQ(c.Evaluate(NAN), 1.0f);
  const AnimationCurve flat = AnimationCurve::Constant(0, 10, 3);
  EXPECT_EQ(flat.Evaluate(4.2f), 3.0f);
}

}  // namespace
}  // namespace engine
