/*
 * Tests how frame time turns into game time, real time and fixed steps. The world tests feed
 * frames of chosen length through Step or Simulate and read the static Time values afterwards,
 * with the time scale and the long-frame clamp acting on game time only. The last test drives
 * FixedStepClock directly, without a world, to check the remainder it carries between calls.
 */
#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/FixedStepClock.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {
struct FixedCounter : Component {
  int steps = 0;
  float seenDelta = 0;
  void FixedUpdate() override {
    ++steps;
    seenDelta = Time::DeltaTime();
  }
};
}  // namespace

// The expected count is seconds × scale / 0.02, whatever the frame length: 1 s at scale 0.5 gives
// 0.5 / 0.02 = 25 steps.
struct FixedCase {
  float frame;
  float scale;
  float seconds;
  int expectedSteps;
};

class FixedStepTest : public WorldFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTimeInTwentyMillisecondUnits) {
  const FixedCase& c = GetParam();
  auto* counter = Make("C")->AddComponent<FixedCounter>();
  Time::SetTimeScale(c.scale);
  Simulate(c.seconds, c.frame);
  EXPECT_EQ(counter->steps, c.expectedSteps);
  // With no step taken, seenDelta still holds its initial 0 and there is nothing to compare.
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{0.02f, 1.0f, 1.0f, 50}, FixedCase{1.0f / 60, 1.0f, 1.0f, 50},
                                           FixedCase{0.05f, 1.0f, 1.0f, 50}, FixedCase{0.02f, 0.5f, 1.0f, 25},
                                           FixedCase{0.02f, 0.0f, 1.0f, 0}, FixedCase{0.01f, 1.0f, 0.5f, 25}));

TEST_F(WorldFixture, ClocksAdvanceOnlyThroughFrames) {
  Step(0.1f);
  EXPECT_NEAR(Time::GameTime(), 0.1, 1e-6);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  Time::SetTimeScale(0.0f);
  Step(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::GameTime(), 0.1, 1e-6);
  // Real time counted both frames, 0.1 + 0.1, while game time stood still during the second.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.2, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 2u);
  Time::SetTimeScale(-3.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f) << "negative scales clamp to 0";
}

TEST_F(WorldFixture, LongFramesAreClampedForGameTime) {
  Step(2.0f);
  // A single frame adds at most a third of a second to game time; unscaled time still takes the
  // full 2 s.
  EXPECT_NEAR(Time::GameTime(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-6);
}

// Steps come out the same however the time is cut into frames, and a frame
// short of a step by rounding still makes its step.
TEST(FixedStepClockTest, WholeStepsAtAnyFrameLengthWithTheRemainderCarried) {
  struct Case {
    float frame;
    int frames;
    int steps;
  };
  for (const Case c :
       {Case{1.0f / 60.0f, 60, 60}, Case{1.0f / 30.0f, 30, 60}, Case{1.0f / 120.0f, 120, 60}, Case{0.025f, 40, 60}}) {
    engine::FixedStepClock clock(1.0f / 60.0f);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += clock.Advance(c.frame);
    EXPECT_EQ(steps, c.steps) << "frame " << c.frame;
  }
  engine::FixedStepClock clock(0.5f);
  EXPECT_EQ(clock.Advance(0.3f), 0);
  EXPECT_EQ(clock.Advance(0.3f), 1) << "the first 0.3 s carried";
  clock.Reset();
  EXPECT_EQ(clock.Advance(0.3f), 0) << "a reset drops what was carried";
}
