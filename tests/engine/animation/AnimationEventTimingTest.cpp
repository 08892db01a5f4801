// Clip events must fire once per crossing whatever the frame length: the same
// content gives the same events at 30 and 60 frames per second, at the end of
// a clip that is left at that very moment, at a loop point, and when one
// frame is longer than the whole clip.

#include "support/WorldFixture.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace engine;
using enginetest::WorldFixture;

namespace {

// Swing: 0.5 s, no loop, an event at its very end, left at exit time 1 with no blend.
// Spin: 0.5 s loop with events at the loop point (0 and 0.5) and inside it.
// Burst: 0.5 s, no loop, no way out, three events.
constexpr const char* kController = R"({
  "parameters": [],
  "layers": [{"defaultState": "Swing", "states": [
    {"name": "Swing", "length": 0.5, "loop": false,
     "events": [{"time": 0.5, "function": "End"}],
     "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
    {"name": "Rest", "length": 1, "loop": true},
    {"name": "Spin", "length": 0.5, "loop": true,
     "events": [{"time": 0, "function": "Start"}, {"time": 0.3, "function": "Mid"}, {"time": 0.5, "function": "Loop"}]},
    {"name": "Burst", "length": 0.5, "loop": false,
     "events": [{"time": 0.1, "function": "A"}, {"time": 0.25, "function": "B"}, {"time": 0.5, "function": "C"}]}]}]
})";

class AnimationEventTimingTest : public WorldFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto result = AnimatorController::LoadFromJson(kController, "timing.json");
    ASSERT_TRUE(result.Ok()) << result.Error();
    controller = std::move(result).Value();
    animator = Make("Actor")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    for (const char* name : {"End", "Start", "Mid", "Loop", "A", "B", "C"}) {
      animator->AddEventReceiver(name, [this, name](const AnimationEvent&) { ++fired[name]; });
    }
  }
  void TearDown() override {
    WorldFixture::TearDown();
    controller.reset();
  }
  // Steps the animator by whole frames of `dt` until `seconds` have passed.
  void Run(float dt, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) animator->Step(dt);
  }

  std::unique_ptr<AnimatorController> controller;
  Animator* animator = nullptr;
  std::map<std::string, int> fired;
};

TEST_P(AnimationEventTimingTest, EventAtTheEndOfAClipLeftAtThatMomentFiresOnce) {
  Run(GetParam(), 2.2f);
  EXPECT_EQ(fired["End"], 1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
}

TEST_P(AnimationEventTimingTest, LoopPointEventsFireOncePerLoop) {
  animator->Play("Spin", 0, 0.0f);
  Run(GetParam(), 2.2f);
  // 2.2 s of a 0.5 s loop: starts at 0, 0.5, 1.0, 1.5, 2.0; loop ends at 0.5, 1.0, 1.5, 2.0.
  EXPECT_EQ(fired["Start"], 5);
  EXPECT_EQ(fired["Loop"], 4);
  EXPECT_EQ(fired["Mid"], 4);
}

TEST_P(AnimationEventTimingTest, EveryEventOfAClipThatDoesNotLoopFiresOnce) {
  animator->Play("Burst", 0, 0.0f);
  Run(GetParam(), 2.2f);
  EXPECT_EQ(fired["A"], 1);
  EXPECT_EQ(fired["B"], 1);
  EXPECT_EQ(fired["C"], 1);
}

// 50, 60, 40, 10, 30 and 20 frames per second, and frames longer than the clip.
INSTANTIATE_TEST_SUITE_P(FrameLengths, AnimationEventTimingTest,
                         ::testing::Values(0.02f, 1.0f / 60.0f, 0.025f, 0.1f, 1.0f / 30.0f, 0.05f, 0.2f, 0.55f, 1.1f,
                                           2.2f));

}  // namespace
