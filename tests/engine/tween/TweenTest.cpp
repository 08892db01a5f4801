/*
 * Exercises single tweens from creation to their end: easing, delay, start values, loops, pausing,
 * killing, completing, owner lifetime and time scale. A test creates a tween through Tweens or
 * UiTweens, configures it through the returned handle, advances the world in frames of 0.25 and
 * reads the target back. Handles are also queried after their tween has ended, when they must read
 * as inactive. Further tests cover rotation and UI properties.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Declaration order matters: the object is created once the world exists, and the transform
  // reference is taken from that object.
  World world;
  GameObject* go = GameObject::Create("target");
  Transform& t = go->GetTransform();
  float X() const { return t.GetLocalPosition().x; }
};

TEST_F(TweenTest, LinearMoveHitsExactTimesThenReadsInactive) {
  int completes = 0;
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  EXPECT_TRUE(h.IsActive());
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 50.0f, 1e-4f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  // A frame after the end shows that completion is not reported twice and that no tween remains
  // registered.
  world.Frame(0.25f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndOtherAxesAreKept) {
  t.SetLocalPosition({0, 7, 9});
  // The handle may be dropped, and the tween runs on. OutQuad at half time gives 1 - 0.5 x 0.5 =
  // 0.75, hence 75.
  Tweens::LocalMoveX(t, 100.0f, 1.0f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 75.0f, 1e-4f);
  EXPECT_EQ(t.GetLocalPosition().y, 7.0f);
  EXPECT_EQ(t.GetLocalPosition().z, 9.0f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear).SetDelay(0.5f);
  world.Frame(0.25f);
  t.SetLocalPosition({20, 0, 0});  // moved during the delay
  // The delay is used up exactly here, so the tween has its start value of 20 but has not moved. A
  // quarter of the remaining 80 then gives 20 + 20 = 40.
  world.Frame(0.25f);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 40.0f, 1e-4f);
}

TEST_F(TweenTest, FromWritesTheStartValueAtOnce) {
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  // From with a value writes X at once, before any frame. Half of the way from 60 to 100 is 80.
  h.SetEase(Ease::Linear).From(60.0f);
  EXPECT_FLOAT_EQ(X(), 60.0f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 80.0f, 1e-4f);

  t.SetLocalScale(Vector3::one);
  // From without a value swaps the ends: the given 3 becomes the start, and the scale held at the
  // time of the call, 1, becomes the target.
  Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear).From();  // from 3 back to 1
  EXPECT_EQ(t.GetLocalScale(), Vector3(3, 3, 3));
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_NEAR(t.GetLocalScale().x, 2.0f, 1e-4f);
}

// One loop setup and the state expected after the time in at. A loops value of -1 repeats without
// end, and steps counts the legs that have ended by then.
struct LoopCase {
  LoopType type;
  int loops;
  float at;
  float expected;
  int steps;
  bool active;
};

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndLegCount) {
  const LoopCase c = GetParam();
  int steps = 0;
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
  // The small margin keeps rounding in the sum from adding a frame: for 1.5 the loop runs six
  // times. Times in the table must be multiples of 0.25.
  for (float done = 0.0f; done + 1e-4f < c.at; done += 0.25f) world.Frame(0.25f);
  EXPECT_NEAR(X(), c.expected, 1e-3f);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(h.IsActive(), c.active);
}

// Yoyo at 3.25 is a quarter into its fourth leg, which runs back from 100, so X is 75. Restart
// keeps 100 after its last leg instead of jumping to 0. Incremental starts each leg where the one
// before ended, so 1.5 legs give 150.
INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 2, 1.5f, 50.0f, 1, true},
                                           LoopCase{LoopType::Yoyo, 2, 2.0f, 0.0f, 2, false},
                                           LoopCase{LoopType::Yoyo, -1, 3.25f, 75.0f, 3, true},
                                           LoopCase{LoopType::Restart, 3, 1.25f, 25.0f, 1, true},
                                           LoopCase{LoopType::Restart, 3, 3.0f, 100.0f, 3, false},
                                           LoopCase{LoopType::Restart, -1, 10.25f, 25.0f, 10, true},
                                           LoopCase{LoopType::Incremental, 2, 1.5f, 150.0f, 1, true},
                                           LoopCase{LoopType::Incremental, 3, 3.0f, 300.0f, 3, false}));

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValue) {
  int completes = 0;
  int kills = 0;
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  world.Frame(0.25f);
  // Kill without an argument reports through OnKill only and leaves X where the last frame put it.
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  h.Kill();  // an inactive handle does nothing
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnce) {
  int completes = 0;
  int updates = 0;
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; }).SetDelay(5.0f);
  // Complete does not wait for the delay of 5 seconds. It writes the end value and runs OnUpdate
  // and OnComplete once each. The second call below finds the tween ended and adds nothing.
  h.Complete();
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(h.IsActive());
  h.Complete();
  world.Frame(0.25f);
  EXPECT_EQ(completes, 1);

  TweenHandle k = Tweens::LocalMoveX(t, -50.0f, 1.0f);
  k.OnComplete([&] { ++completes; });
  // With true, the kill first jumps to the end value and reports completion. The counter is shared
  // with the first tween, so it reaches 2.
  k.Kill(true);
  EXPECT_FLOAT_EQ(X(), -50.0f);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, EndlessTweenCompletesItsCurrentLeg) {
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 5; ++i) world.Frame(0.25f);  // 1.25: second leg, going back
  // An endless tween has no last leg, so Complete ends the one in progress. The second yoyo leg
  // runs from 100 to 0, which puts X at 0 and not at 100.
  h.Complete();
  EXPECT_NEAR(X(), 0.0f, 1e-4f);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillByTargetTakesOnlyThatObjectsTweens) {
  GameObject* other = GameObject::Create("other");
  TweenHandle a = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  TweenHandle b = Tweens::Scale(t, 2.0f, 1.0f);
  TweenHandle c = Tweens::LocalMoveX(other->GetTransform(), 100.0f, 1.0f);
  world.Frame(0.25f);
  EXPECT_TRUE(Tweens::IsTweening(*go));
  EXPECT_EQ(Tweens::Kill(*go), 2);  // the object: tweens of its components
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  // The killed move stays somewhere between its ends. The bounds are loose because this tween uses
  // the default ease.
  EXPECT_GT(X(), 0.0f);
  EXPECT_LT(X(), 100.0f);

  TweenHandle d = Tweens::LocalMoveX(t, 10.0f, 1.0f);
  // The target here is the transform itself, not its object, and true completes the tween, so X
  // lands on 10. The return value is the number of tweens taken.
  EXPECT_EQ(Tweens::Kill(t, true), 1);
  EXPECT_FALSE(d.IsActive());
  EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, DestroyedOwnerStopsTheTween) {
  int kills = 0;
  int completes = 0;
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  world.Frame(0.25f);
  // The end of the owner counts as a kill, not as a completion: OnKill runs once and OnComplete
  // does not run.
  Destroy(go);
  world.Frame(0.25f);  // the object dies at the end of this frame
  world.Frame(0.25f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(completes, 0);

  // A getter/setter tween owned by a component stops with it too.
  GameObject* holder = GameObject::Create("holder");
  float value = 0.0f;
  // The last argument names the owner. The holder is destroyed before the first frame, so the
  // setter never writes and value is still exactly 0.
  TweenHandle g =
      Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f, &holder->GetTransform());
  DestroyImmediate(holder);
  world.Frame(0.25f);
  EXPECT_FALSE(g.IsActive());
  EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledButNotUnscaled) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow unscaled time, so it covers half of its second while
  // the scale is 0.
  Tweens::To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Time::SetTimeScale(0.0f);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  // Back at scale 1 the frozen tween goes on from 0 and does not catch up the lost time: one frame
  // gives 0.25.
  Time::SetTimeScale(1.0f);
  world.Frame(0.25f);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  TweenHandle h = Tweens::LocalMoveX(t, 100.0f, 1.0f);
  h.SetEase(Ease::Linear);
  world.Frame(0.25f);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 25.0f, 1e-4f);
  h.Play();
  // Time spent paused is not counted. Two playing frames out of three give 50.
  world.Frame(0.25f);
  EXPECT_NEAR(X(), 50.0f, 1e-4f);
}

TEST_F(TweenTest, RotationBeyond360TurnsTheFullWay) {
  // A full turn in 2 seconds is 180 degrees per second: 90 after 0.5 seconds and 270 after 1.5.
  // The mode matters, because the start and end angles are the same orientation.
  Tweens::LocalRotate(t, {0, 0, 360}, 2.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_NEAR(t.GetLocalEulerAngles().z, 90.0f, 1e-2f);
  for (int i = 0; i < 4; ++i) world.Frame(0.25f);
  EXPECT_NEAR(t.GetLocalEulerAngles().z, 270.0f, 1e-2f);

  // The shortest way from 0 to 360 is no turn at all.
  GameObject* other = GameObject::Create("other");
  Tweens::LocalRotate(other->GetTransform(), {0, 0, 360}, 2.0f).SetEase(Ease::Linear);
  world.Frame(0.25f);
  EXPECT_TRUE(other->GetTransform().GetLocalRotation() == Quaternion::identity);
}

TEST_F(TweenTest, UiShortcutsTweenAnchoredPositionColourAndAlpha) {
  RectTransform* rect = RectTransform::Create("panel");
  auto* image = rect->GetGameObject().AddComponent<Image>();
  auto* group = rect->GetGameObject().AddComponent<CanvasGroup>();
  // The three tweens run on different components of one object. Halfway, the position is half of
  // its target, while red and alpha have dropped from 1 to 0.5.
  UiTweens::AnchorPos(*rect, {200, -100}, 1.0f).SetEase(Ease::Linear);
  UiTweens::Color(*image, Color(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
  world.Frame(0.25f);
  world.Frame(0.25f);
  EXPECT_EQ(rect->GetAnchoredPosition(), Vector2(100, -50));
  EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-4f);
  EXPECT_NEAR(group->GetAlpha(), 0.5f, 1e-4f);
  // Killing by object ends the tweens of its transform, image and group together.
  Tweens::Kill(rect->GetGameObject());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
