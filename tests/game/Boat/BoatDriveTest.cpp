// Throttle, coasting, steering by the slider, the lean and the idle rocking,
// the water's hold on the boat, and the same voyage at 30 and 60 frames a second.

#include "game/Boat/BoatFixture.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using boattest::BoatFixture;

TEST_F(BoatFixture, TheThrottleDrivesTheBoatUpToItsTopSpeedOnPhysicsWithTheWakeLooping) {
  Board();
  EXPECT_TRUE(rigid->IsKinematic());
  EXPECT_TRUE(restCollider->IsEnabled());
  EXPECT_FALSE(moveCollider->IsEnabled());
  const float startZ = boat->GetTransform().GetPosition().z;
  const float waterLine = boat->origin_pos.y;

  PressThrottle();
  Frames(1);
  EXPECT_FALSE(rigid->IsKinematic());
  EXPECT_FALSE(restCollider->IsEnabled());
  EXPECT_TRUE(moveCollider->IsEnabled());
  EXPECT_TRUE(wake->loop);
  EXPECT_TRUE(wake->IsPlaying());
  Frames(59);
  EXPECT_NEAR(Speed(), kAcc * 1.0f, 0.1f);  // a second of throttle
  EXPECT_NEAR(rigid->GetVelocity().z, Speed(), 1e-4f);
  Frames(180);
  EXPECT_FLOAT_EQ(Speed(), kMaxSpeed);
  EXPECT_GT(boat->GetTransform().GetPosition().z, startZ + 10.0f);
  EXPECT_FLOAT_EQ(boat->GetTransform().GetPosition().y, waterLine);  // held at the water line
  EXPECT_TRUE(throttle->IsFanTurning());
  EXPECT_LT(fan->GetLocalEulerAngles().z, 360.0f);
}

struct Release {
  bool fullSpeed;
  float stickH;
  float expectedDec;
};

class BoatReleaseTest : public BoatFixture, public ::testing::WithParamInterface<Release> {};

TEST_P(BoatReleaseTest, LettingGoCoastsWithTheBrakeOnlyAtFullSpeedWithTheStickPushed) {
  const Release r = GetParam();
  Board();
  PressThrottle();
  Frames(r.fullSpeed ? 180 : 30);
  stick->input = {r.stickH, 0.0f};
  manager->h = r.stickH;
  const float before = Speed();
  ReleaseThrottle();
  EXPECT_FALSE(boat->BoatButtonPress);
  ASSERT_TRUE(boat->IsSpeedingDown());
  // One step at once, then one per 0.02 s of game time: 0.5 s is 25 more steps.
  Frames(30);
  EXPECT_NEAR(before - Speed(), r.expectedDec * 0.02f * 26.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoatReleaseTest,
                         ::testing::Values(Release{true, 0.0f, BoatFixture::kDec},
                                           Release{true, 0.51f, BoatFixture::kDecBreak},
                                           Release{true, 0.5f, BoatFixture::kDec},
                                           Release{false, 1.0f, BoatFixture::kDec}));

TEST_F(BoatFixture, TheBoatCoastsToExactlyZeroThenRestsKinematicOnTheNextFrame) {
  Board();
  PressThrottle();
  Frames(60);
  ReleaseThrottle();
  int frames = 0;
  while (Speed() > 0.0f && frames < 600) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Speed(), 0.0f);
  EXPECT_FALSE(boat->IsSpeedingDown());
  EXPECT_TRUE(boat->_isFirstRelease);
  EXPECT_FALSE(wake->loop);  // the wake finishes its last loop
  EXPECT_FALSE(rigid->IsKinematic());
  Frames(1);
  EXPECT_TRUE(rigid->IsKinematic());
  EXPECT_TRUE(restCollider->IsEnabled());
  EXPECT_FALSE(moveCollider->IsEnabled());
  EXPECT_TRUE(boat->_isFirstPress);
  // A new press drives again.
  PressThrottle();
  Frames(10);
  EXPECT_GT(Speed(), 0.0f);
}

TEST_F(BoatFixture, APressWhileCoastingStopsTheSpeedDownAndDrivesAgain) {
  Board();
  PressThrottle();
  Frames(60);
  ReleaseThrottle();
  Frames(10);
  const float coasting = Speed();
  PressThrottle();
  EXPECT_FALSE(boat->IsSpeedingDown());
  Frames(10);
  EXPECT_GT(Speed(), coasting);
}

TEST_F(BoatFixture, LeavingWithTheThrottleHeldStopsTheFanAndTheEmptyBoatSlowsToAStop) {
  Board();
  PressThrottle();
  Frames(120);
  const float sailing = Speed();
  ASSERT_GT(sailing, 5.0f);
  buttonOut->ButtonPress();
  EXPECT_FALSE(boat->BoatButtonPress);
  EXPECT_FALSE(throttle->isRotateFan);
  Frames(2);
  EXPECT_FALSE(throttle->IsFanTurning());
  float last = Speed();
  EXPECT_LT(last, sailing);
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    EXPECT_LE(Speed(), last) << "frame " << i;
    last = Speed();
  }
  EXPECT_EQ(Speed(), 0.0f);
  // The throttle let go on foot only turns the fan: nothing drives the empty boat.
  throttle->BoatButtonDown();
  Frames(30);
  throttle->BoatButtonUp();
  EXPECT_EQ(Speed(), 0.0f);
  boat->BoatButtonPress = true;
  Frames(30);
  EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(BoatFixture, TheThrottleOnFootOnlyTurnsTheFan) {
  throttle->selfButtonObject->SetActive(true);
  throttle->BoatButtonDown();
  Frames(3);
  EXPECT_TRUE(throttle->IsFanTurning());
  EXPECT_FALSE(boat->BoatButtonPress);
  throttle->BoatButtonUp();
  Frames(2);
  EXPECT_FALSE(throttle->IsFanTurning());
  EXPECT_FALSE(boat->IsSpeedingDown());
}

struct SliderCase {
  float value;
  float steer;
};

class BoatSliderTest : public BoatFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(BoatSliderTest, TheSliderIsAFullTurnBeyondTheMiddleBand) {
  Board();
  slider->SetValue(GetParam().value);
  Frames(1);
  EXPECT_EQ(stick->input.x, GetParam().steer);
  EXPECT_EQ(stick->input.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, BoatSliderTest,
                         ::testing::Values(SliderCase{0.55f, 0.0f}, SliderCase{0.61f, 1.0f}, SliderCase{0.6f, 0.0f},
                                           SliderCase{0.4f, 0.0f}, SliderCase{0.39f, -1.0f}, SliderCase{1.0f, 1.0f},
                                           SliderCase{0.0f, -1.0f}));

TEST_F(BoatFixture, ReleasedTheSliderWalksBackToTheMiddleInSteps) {
  Board();
  engine::PointerEventData data;
  slider->SetValue(0.9f);
  buttonMove->OnPointerUp(data);
  std::vector<float> seen{slider->GetValue()};
  for (int i = 0; i < 20 && buttonMove->IsReturning(); ++i) {
    Step(0.02f);
    seen.push_back(slider->GetValue());
  }
  EXPECT_FALSE(buttonMove->IsReturning());
  ASSERT_GE(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.8f, 1e-5f);
  EXPECT_EQ(seen.back(), 0.5f);
  EXPECT_EQ(seen.size(), 4u) << "0.9 returns to 0.5 in four steps";

  // From below it climbs; at the middle it ends at once; a press stops the walk.
  slider->SetValue(0.2f);
  buttonMove->OnPointerUp(data);
  EXPECT_NEAR(slider->GetValue(), 0.3f, 1e-5f);
  buttonMove->OnPointerDown(data);
  EXPECT_FALSE(buttonMove->IsReturning());
  Frames(10);
  EXPECT_NEAR(slider->GetValue(), 0.3f, 1e-5f);
  slider->SetValue(0.5f);
  buttonMove->OnPointerUp(data);
  EXPECT_FALSE(buttonMove->IsReturning());
}

TEST_F(BoatFixture, TheSliderTurnsTheDrivenBoatClockwiseForRightAndBackForLeft) {
  Board();
  PressThrottle();
  slider->SetValue(0.9f);
  Frames(120);
  const float right = BoatYaw();
  EXPECT_GT(right, 1.0f);
  EXPECT_LT(right, 90.0f);
  EXPECT_LT(model->GetLocalEulerAngles().z > 180.0f ? model->GetLocalEulerAngles().z - 360.0f
                                                    : model->GetLocalEulerAngles().z,
            0.0f)
      << "leans into a right turn";
  EXPECT_GE(boat->localBoatModelRot.z, -11.0f - 6.0f * 0.012f);
  slider->SetValue(0.1f);
  Frames(120);
  EXPECT_TRUE(BoatYaw() > 270.0f || BoatYaw() < right - 1.0f);
  EXPECT_GT(boat->localBoatModelRot.z, 0.0f);
  // The turn step grew by 0.05 a second of stick and never passes 0.3.
  EXPECT_LE(boat->current_turnSmoothing, 0.3f);
  EXPECT_NEAR(boat->current_turnSmoothing, 0.05f * 4.0f, 0.002f);
  slider->SetValue(0.5f);
  Frames(60);
  EXPECT_NEAR(boat->current_turnSmoothing, 0.05f * 3.0f, 0.002f);  // and falls as fast with the slider centred
}

TEST_F(BoatFixture, ARiderAtRestRocksTheBoatBetweenItsBoundsAndTheRiderRollsWithIt) {
  Board();
  float lowest = 0.0f, highest = 0.0f;
  int firstFlip = -1;
  bool wasLeft = boat->is_left;
  for (int i = 0; i < 600; ++i) {
    Step(1.0f / 60.0f);
    lowest = std::min(lowest, boat->localBoatModelRot.z);
    highest = std::max(highest, boat->localBoatModelRot.z);
    if (firstFlip < 0 && boat->is_left != wasLeft) firstFlip = i + 1;
    const float roll = player->GetTransform().GetLocalEulerAngles().z;
    const float signedRoll = roll > 180.0f ? roll - 360.0f : roll;
    ASSERT_NEAR(signedRoll, boat->localBoatModelRot.z, 1e-3f);
  }
  // 3.3 x 0.012 a step (the boarding frame made the first): the bound of 6 is
  // passed on step 152 and seen on step 153.
  EXPECT_EQ(firstFlip + 1, 153);
  EXPECT_GE(highest, 6.0f);
  EXPECT_LT(highest, 6.0f + 3.3f * 0.012f + 1e-4f);
  EXPECT_LE(lowest, -6.0f);
}

TEST_F(BoatFixture, WithoutARiderTheLeanReturnsToZeroByAThirdOfADegreeAStepAndStays) {
  boat->localBoatModelRot.z = 1.0f;
  Step(1.0f / 60.0f);
  EXPECT_NEAR(boat->localBoatModelRot.z, 0.67f, 1e-5f);
  Step(1.0f / 60.0f);
  Step(1.0f / 60.0f);
  EXPECT_NEAR(boat->localBoatModelRot.z, 0.01f, 1e-5f);
  Step(1.0f / 60.0f);
  EXPECT_EQ(boat->localBoatModelRot.z, 0.0f);
  Frames(30);
  EXPECT_EQ(boat->localBoatModelRot.z, 0.0f);
}

TEST_F(BoatFixture, LeavingTheWaterStopsTheBoatAndItsStep) {
  Board();
  EXPECT_TRUE(boat->onWater);
  PressThrottle();
  // The sea ends at z = 50; at top speed the boat is past it in under 12 s.
  int frames = 0;
  while (boat->onWater && frames < 900) {
    Frames(1);
    ++frames;
  }
  ASSERT_FALSE(boat->onWater);
  EXPECT_EQ(rigid->GetVelocity(), engine::Vector3(0, 0, 0));
  const engine::Vector3 stopped = boat->GetTransform().GetPosition();
  const float speed = Speed();
  Frames(30);
  EXPECT_EQ(Speed(), speed);  // the step no longer runs
  EXPECT_NEAR((boat->GetTransform().GetPosition() - stopped).Magnitude(), 0.0f, 1e-3f);
}

// The same run at 60 and at 30 frames a second.
TEST_F(BoatFixture, ThrottleTurnAndCoastAreTheSameAtAnyFrameLength) {
  struct Outcome {
    float speed, yaw, lean;
  };
  auto voyage = [this](float dt) {
    Board();
    PressThrottle();
    slider->SetValue(0.9f);
    world->Simulate(2.0f, dt);
    slider->SetValue(0.5f);
    ReleaseThrottle();
    world->Simulate(1.0f, dt);
    return Outcome{Speed(), BoatYaw(), boat->localBoatModelRot.z};
  };
  const Outcome at60 = voyage(1.0f / 60.0f);
  EXPECT_GT(at60.speed, 0.0f);
  EXPECT_GT(at60.yaw, 1.0f);
  TearDown();
  SetUp();
  const Outcome at30 = voyage(1.0f / 30.0f);
  EXPECT_NEAR(at30.speed, at60.speed, 1e-3f);
  EXPECT_NEAR(at30.yaw, at60.yaw, 1e-2f);
  EXPECT_NEAR(at30.lean, at60.lean, 1e-2f);
}

}  // namespace

// Driven into a pier post off its bow's centre line, the boat stops against it
// or slides along; the contact never turns it when its body's rotation is
// frozen, as in the boat prefabs. Unfrozen, the same contact turns it: the
// freeze is what keeps the heading the steering's alone.
class BoatContactTest : public BoatFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BoatContactTest, APierPostTurnsTheDrivenBoatOnlyWhenItsRotationIsFree) {
  const bool frozen = GetParam();
  rigid->SetFreezeRotation(frozen);
  engine::GameObject* post = Make("post");
  post->GetTransform().SetPosition({3.9f, 0.5f, 8.0f});
  post->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 3.0f, 0.6f});
  Board();
  PressThrottle();
  Frames(300);
  ASSERT_FALSE(rigid->IsKinematic());
  EXPECT_LT(boat->GetTransform().GetPosition().z, 8.0f) << "the post stops the boat";
  const float yaw = BoatYaw() > 180.0f ? BoatYaw() - 360.0f : BoatYaw();
  if (frozen) {
    EXPECT_EQ(yaw, 0.0f);
    EXPECT_EQ(rigid->GetAngularVelocity(), engine::Vector3::zero);
    EXPECT_EQ(boat->GetTransform().GetLocalEulerAngles().x, 0.0f);
    EXPECT_EQ(boat->GetTransform().GetLocalEulerAngles().z, 0.0f);
  } else {
    EXPECT_GT(std::fabs(yaw), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Freeze, BoatContactTest, ::testing::Bool());
