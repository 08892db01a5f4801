/*
 * Feeds one EaseCase per curve through a shared test body that samples EaseValue at both ends, at
 * the midpoint and outside the 0 to 1 range. A separate test covers the default curve and the
 * lookup by name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Expected result at input 0.5. It may lie outside 0 to 1, as with InBack at -0.0876975.
struct EaseCase {
  Ease ease;
  float half;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, EndsExactAndMidpointKnown) {
  const EaseCase c = GetParam();
  // The ends are compared exactly, so a curve that returned 0.9999999 for input 1 would fail. The
  // midpoint alone has a tolerance.
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
  // Out of range input is clamped.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
}

const float kSqrtHalf = std::sqrt(0.5f);

// In and Out curves mirror each other, so their midpoints add up to 1: InCubic 0.125 with OutCubic
// 0.875. Each InOut curve crosses 0.5.
INSTANTIATE_TEST_SUITE_P(
    All, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 1.0f - kSqrtHalf}, EaseCase{Ease::OutSine, kSqrtHalf},
        EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
        EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 1.0f - std::sqrt(0.75f)},
        EaseCase{Ease::OutCirc, std::sqrt(0.75f)}, EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
        EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InElastic, -0.015625f},
        EaseCase{Ease::OutElastic, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
        EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}));

TEST(Ease, DefaultIsOutQuadAndNamesParse) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  Ease e = Ease::Linear;
  ASSERT_TRUE(EaseFromName("InOutBounce", e));
  EXPECT_EQ(e, Ease::InOutBounce);
  EXPECT_FALSE(EaseFromName("Wobble", e));
}

}  // namespace
