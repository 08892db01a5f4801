/*
 * Checks that a clip event reaches a component method through the operations registered for its
 * type, with no receiver added to the Animator. The test registers the types, plays a one-state
 * controller past three events and reads what arrived on the component and in the log.
 */
#include "support/WorldFixture.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::WorldFixture;

namespace {

class Thrower : public Component {
 public:
  int starts = 0;
  float lastPower = 0.0f;
  void SelfStartCustomTime() { ++starts; }
  void Power(float value) { lastPower = value; }
};

class AnimationTypesTest : public WorldFixture {
 protected:
  // The event resolver is static, shared by every Animator, so one left set would carry over into
  // later tests.
  void TearDown() override {
    Animator::SetEventResolver(nullptr);
    WorldFixture::TearDown();
  }
};

TEST_F(AnimationTypesTest, ClipEventCallsARegisteredOperationByName) {
  TypeRegistry registry;
  RegisterAnimationTypes(registry);
  ASSERT_NE(registry.Find("Animator"), nullptr);
  registry.RegisterComponent<Thrower>("Thrower")
      .Operation("SelfStartCustomTime", &Thrower::SelfStartCustomTime)
      .Operation("Power", &Thrower::Power);
  auto result = AnimatorController::LoadFromJson(R"({"layers": [{"states": [{"name": "Throw", "length": 1,
      "events": [{"time": 0.3, "function": "SelfStartCustomTime"}, {"time": 0.4, "function": "Power", "float": 2.5},
                 {"time": 0.5, "function": "Nobody"}]}]}]})",
                                                 "throw.json");
  ASSERT_TRUE(result.Ok()) << result.Error();
  GameObject* go = Make("Trident");
  auto* thrower = go->AddComponent<Thrower>();
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(result->get());
  LogCapture capture;
  // Six steps reach 0.6 s, past the events at 0.3, 0.4 and 0.5 s but short of the 1 s length, so
  // no event comes round twice.
  for (int i = 0; i < 6; ++i) Step(0.1f);
  EXPECT_EQ(thrower->starts, 1);
  EXPECT_FLOAT_EQ(thrower->lastPower, 2.5f);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("animation event 'Nobody'"));
  // `result` frees the controller when the test body returns, before TearDown, so the animator has
  // to let go of it here.
  animator->SetRuntimeAnimatorController(nullptr);
}

}  // namespace
