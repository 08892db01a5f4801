// Root motion: a clip's root curve moves the object when applyRootMotion is
// on, or goes to a move handler; the total over a clip is the same whatever
// the frame length.

#include "support/WorldFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using enginetest::WorldFixture;

namespace {

// Dash: 0.5 s, no loop, 2 m forward while turning 90 degrees right, then Stand.
// Walk: 1 s loop, 1.5 m forward and 30 degrees right per loop, bending on the way.
constexpr const char* kController = R"({
  "parameters": [],
  "layers": [{"defaultState": "Stand", "states": [
    {"name": "Stand", "length": 1},
    {"name": "Dash", "length": 0.5, "loop": false,
     "rootMotion": [{"time": 0, "position": [0, 0, 0]},
                    {"time": 0.2, "position": [0, 0, 1.5], "rotation": [0, 30, 0]},
                    {"time": 0.5, "position": [0, 0, 2], "rotation": [0, 90, 0]}],
     "transitions": [{"to": "Stand", "hasExitTime": true, "exitTime": 1, "duration": 0}]},
    {"name": "Walk", "length": 1,
     "rootMotion": [{"time": 0}, {"time": 0.5, "position": [0.2, 0, 0.7], "rotation": [0, 10, 0]},
                    {"time": 1, "position": [0, 0, 1.5], "rotation": [0, 30, 0]}]}]}]
})";

struct MoveRecorder : Component, IAnimatorMoveHandler {
  Vector3 total;
  int calls = 0;
  // Takes the turn but keeps the translation, as a controller that moves by collision would.
  void OnAnimatorMove(Animator& animator) override {
    total += animator.GetDeltaPosition();
    Transform& t = GetTransform();
    t.SetRotation(animator.GetDeltaRotation() * t.GetRotation());
    ++calls;
  }
};

class RootMotionTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto result = AnimatorController::LoadFromJson(kController, "moves.json");
    ASSERT_TRUE(result.Ok()) << result.Error();
    controller = std::move(result).Value();
    actor = Make("Actor");
    actor->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 1.0f));
    animator = actor->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    animator->applyRootMotion = true;
  }
  void TearDown() override {
    WorldFixture::TearDown();
    controller.reset();
  }
  void Run(float dt, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) animator->Step(dt);
  }
  Vector3 Position() const { return actor->GetTransform().GetPosition(); }
  float Yaw() const { return actor->GetTransform().GetEulerAngles().y; }

  std::unique_ptr<AnimatorController> controller;
  GameObject* actor = nullptr;
  Animator* animator = nullptr;
};

class RootMotionFrameLengthTest : public RootMotionTest, public ::testing::WithParamInterface<float> {};

TEST_P(RootMotionFrameLengthTest, ClipThatDoesNotLoopMovesItsWholeCurveOnce) {
  animator->Play("Dash", 0, 0.0f);
  Run(GetParam(), 1.2f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stand"));
  EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
}

TEST_P(RootMotionFrameLengthTest, LoopingClipGivesTheSamePathAtEveryFrameLength) {
  // The reference: the same 2.5 s in steps of 1/240 s.
  GameObject* reference = Make("Reference");
  auto* referenceAnimator = reference->AddComponent<Animator>();
  referenceAnimator->SetRuntimeAnimatorController(controller.get());
  referenceAnimator->applyRootMotion = true;
  referenceAnimator->Play("Walk", 0, 0.0f);
  for (int i = 0; i < 600; ++i) referenceAnimator->Step(1.0f / 240.0f);

  actor->GetTransform().SetPosition(Vector3::zero);
  animator->Play("Walk", 0, 0.0f);
  Run(GetParam(), 2.5f);
  const Vector3 expected = reference->GetTransform().GetPosition();
  EXPECT_NEAR(Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(Position().z, expected.z, 1e-3f);
  EXPECT_NEAR(Yaw(), reference->GetTransform().GetEulerAngles().y, 1e-2f);
  // Two whole loops and half of one: 30 + 30 + 10 degrees.
  EXPECT_NEAR(Yaw(), 70.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, RootMotionFrameLengthTest,
                         ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.1f, 0.25f, 0.625f, 1.25f));

TEST_F(RootMotionTest, MotionFollowsTheObjectsFacing) {
  actor->GetTransform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  animator->Play("Dash", 0, 0.0f);
  Run(1.0f / 30.0f, 1.0f);
  EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Position().z, -1.0f, 1e-4f);
}

TEST_F(RootMotionTest, WithoutApplyRootMotionTheObjectStaysButTheDeltaIsKnown) {
  animator->applyRootMotion = false;
  animator->Play("Dash", 0, 0.0f);
  animator->Step(0.1f);
  EXPECT_GT(animator->GetDeltaPosition().z, 0.5f);
  Run(0.1f, 1.0f);
  EXPECT_NEAR(Position().z, 1.0f, 1e-6f);
  // Turned on mid-clip, the rest of the clip moves: 0.5 m along the clip's
  // forward, which at 0.2 s had turned 30 degrees from the object's.
  animator->Play("Dash", 0, 0.0f);
  animator->Step(0.2f);
  animator->applyRootMotion = true;
  Run(0.1f, 1.0f);
  EXPECT_NEAR(Position().x, 1.0f - 0.25f, 1e-4f);
  EXPECT_NEAR(Position().z, 1.0f + 0.5f * std::cos(30.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST_F(RootMotionTest, MoveHandlerTakesTheMotionInsteadOfTheTransform) {
  auto* handler = actor->AddComponent<MoveRecorder>();
  animator->Play("Dash", 0, 0.0f);
  Run(0.05f, 1.0f);
  EXPECT_EQ(handler->calls, 20);
  EXPECT_NEAR(handler->total.x, 0.0f, 1e-4f);
  EXPECT_NEAR(handler->total.z, 2.0f, 1e-4f);
  EXPECT_NEAR(Position().z, 1.0f, 1e-6f);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);
}

TEST_F(RootMotionTest, BlendMixesBothStatesMotion) {
  animator->Play("Walk", 0, 0.0f);
  Run(0.1f, 0.5f);
  const float z = Position().z;
  animator->CrossFadeInFixedTime("Stand", 0.4f);
  Run(0.1f, 1.0f);
  // Fading out of the walk moves on less than the walk alone would (0.1 s of full walk and a fade).
  const float moved = Position().z - z;
  EXPECT_GT(moved, 0.05f);
  EXPECT_LT(moved, 0.8f);
}

TEST(RootMotionLoadTest, KeysOutOfOrderAreAnErrorNamingTheKey) {
  const char* text = R"({"layers": [{"states": [{"name": "A", "rootMotion": [{"time": 0.5}, {"time": 0.2}]}]}]})";
  auto result = AnimatorController::LoadFromJson(text, "bad.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("layers[0].states[0].rootMotion[1].time"), std::string::npos) << result.Error();
  const char* vector = R"({"layers": [{"states": [{"name": "A", "rootMotion": [{"time": 0, "position": [1, 2]}]}]}]})";
  result = AnimatorController::LoadFromJson(vector, "bad.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("rootMotion[0].position"), std::string::npos) << result.Error();
}

}  // namespace
