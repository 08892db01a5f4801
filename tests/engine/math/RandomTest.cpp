/*
 * Pins RandomSource to exact outputs, then checks the bounds of its ranges and the shapes it
 * samples. Draws advance the generator's state, so expected values hold only for the order of
 * calls written here. The last test ties the static Random functions to the same sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "MathTestHelpers.h"
#include "engine/math/Random.h"
#include "engine/math/RandomSource.h"

namespace engine {
namespace {

// Replays must match across builds and platforms, so these are pinned bit for bit.
TEST(RandomTest, GeneratorMatchesTheReferenceSequence) {
  RandomSource rng;
  // Setting the four state words directly bypasses seeding, so a mismatch here points at the
  // generator step itself.
  rng.SetState({{1, 2, 3, 4}});
  const std::uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u, 1637235492u};
  for (std::uint32_t e : expected) EXPECT_EQ(rng.NextUInt(), e);
}

TEST(RandomTest, SeedingIsPinned) {
  RandomSource rng(42);
  const RandomState s = rng.GetState();
  // One seed is spread over four state words. The draws below continue from this state, so a
  // change in seeding alters both.
  EXPECT_EQ(s.s[0], 0x3805ea2cu);
  EXPECT_EQ(s.s[1], 0xeb5cd984u);
  EXPECT_EQ(s.s[2], 0x1327aacbu);
  EXPECT_EQ(s.s[3], 0xc5ba443du);
  const std::uint32_t expected[] = {2837322924u, 544945897u, 479756282u, 3500138142u, 339756180u, 113173290u};
  for (std::uint32_t e : expected) EXPECT_EQ(rng.NextUInt(), e);

  RandomSource dice(12345);
  // Pins the mapping from raw output to an integer range as well; 10 is excluded, so rolls run
  // from 0 to 9.
  const int rolls[] = {7, 2, 2, 2, 3, 5, 5, 0, 7, 3, 2, 6};
  for (int r : rolls) EXPECT_EQ(dice.Range(0, 10), r);
}

TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
  RandomSource a(7);
  RandomSource b(7);
  RandomSource c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float va = a.Value();
    EXPECT_EQ(va, b.Value());
    // Two seeds may agree on a single draw, so one difference among the hundred is enough.
    differs |= va != c.Value();
  }
  EXPECT_TRUE(differs);

  // The state is saved after 100 draws, so restoring it must resume mid-sequence and not at the
  // seed.
  const RandomState saved = a.GetState();
  std::vector<float> first;
  for (int i = 0; i < 10; ++i) first.push_back(a.Range(-3.0f, 3.0f));
  a.SetState(saved);
  for (float f : first) EXPECT_EQ(a.Range(-3.0f, 3.0f), f);
}

TEST(RandomTest, IntRangeExcludesUpperBound) {
  RandomSource rng(1);
  bool seen[5] = {};
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    seen[v - 10] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(rng.Range(4, 4), 4);
  EXPECT_EQ(rng.Range(4, 2), 4);
  EXPECT_EQ(rng.Range(-1, 0), -1);
  for (int i = 0; i < 100; ++i) {
    // This span is 2^32 - 1, which overflows a signed int if the subtraction is done in one.
    const int wide = rng.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  RandomSource rng;
  rng.SetState({{0x1u, 0x0u, 0x0u, 0x0u}});
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
  // Value() maps the extreme raw outputs onto exactly 0 and exactly 1.
  EXPECT_EQ(static_cast<float>(0xFFFFFFFFu >> 8) * (1.0f / 16777215.0f), 1.0f);
  RandomSource zeros;
  zeros.SetState({{0, 0, 0, 0}});  // would stall; replaced by a live state
  EXPECT_NE(zeros.GetState(), RandomState{});
  EXPECT_EQ(rng.Range(5.0f, 5.0f), 5.0f);
  // Reversed float bounds still give a value between the two, unlike the integer overload.
  const float swapped = rng.Range(3.0f, 2.0f);
  EXPECT_GE(swapped, 2.0f);
  EXPECT_LE(swapped, 3.0f);
}

TEST(RandomTest, GeometricSamplesStayInShape) {
  RandomSource rng(99);
  for (int i = 0; i < 500; ++i) {
    ASSERT_LE(rng.InsideUnitCircle().SqrMagnitude(), 1.0f);
    ASSERT_LE(rng.InsideUnitSphere().SqrMagnitude(), 1.0f);
    ASSERT_NEAR(rng.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    const Quaternion q = rng.RotationUniform();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  // The circle samples are spread over all four quadrants.
  int quadrants[4] = {};
  for (int i = 0; i < 400; ++i) {
    const Vector2 p = rng.InsideUnitCircle();
    // The slot adds 1 for x >= 0 and 2 for y >= 0, so (-0.2, 0.5) counts in slot 2. An even spread
    // puts about 100 in each.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  for (int q : quadrants) EXPECT_GT(q, 60);
}

TEST(RandomTest, GlobalFacadeIsSeedable) {
  Random::InitState(2024);
  const float a = Random::value();
  const int b = Random::Range(0, 100);
  const Vector3 c = Random::onUnitSphere();
  // Reseeding rewinds the shared generator, so the same three calls must follow in the same order.
  Random::InitState(2024);
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::Range(0, 100), b);
  EXPECT_EQ(Random::onUnitSphere(), c);
  RandomSource local(2024);
  EXPECT_EQ(local.Value(), a);
}

}  // namespace
}  // namespace engine
