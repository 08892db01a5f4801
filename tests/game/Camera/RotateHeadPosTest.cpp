// The camera pivot: drag turning speed and bounds, frame-length
// independence, the pitch read back from a rotation, the scripted turns.

#include "OrbitCameraFixture.h"

#include "Human/Player/PlayerCharacter.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using orbittest::OrbitCameraFixture;

class RotateHeadPosTest : public OrbitCameraFixture {
 protected:
  // One frame with a pending drag step of (dx, dy) pixels.
  void DragStep(float dx, float dy, float dt) {
    touch->isRotating = true;
    touch->rotateDeltaX = dx;
    touch->rotateDeltaY = dy;
    Step(dt);
  }
  float LocalPitch() const { return game::RotateHeadPos::SignedPitch(pivot->GetTransform().GetLocalRotation()); }
};

TEST_F(RotateHeadPosTest, ADragStepOfAPixelOrMoreTurnsAtOneHundredEightyDegreesASecond) {
  for (float dx : {1.0f, 7.0f, 400.0f, -1.0f, -250.0f}) {
    pivot->targetAngleH = pivot->angleH = 0.0f;
    for (int i = 0; i < 60; ++i) DragStep(dx, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(pivot->targetAngleH, dx > 0 ? 180.0f : -180.0f, 0.01f) << "dx " << dx;
    EXPECT_FALSE(touch->isRotating) << "each drag step is used once";
    EXPECT_FLOAT_EQ(pivot->lastX, dx);
  }
  // A half-pixel step turns at half speed: only the sign and size up to one count.
  pivot->targetAngleH = 0.0f;
  for (int i = 0; i < 60; ++i) DragStep(0.5f, 0.0f, 1.0f / 60.0f);
  EXPECT_NEAR(pivot->targetAngleH, 90.0f, 0.01f);
}

TEST_F(RotateHeadPosTest, TheVerticalGoalStaysBetweenMinusSixtyAndTen) {
  for (int i = 0; i < 60; ++i) DragStep(0.0f, 3.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(pivot->targetAngleV, 10.0f) << "55 degrees a second, stopped at the upper bound";
  for (int i = 0; i < 180; ++i) DragStep(0.0f, -3.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(pivot->targetAngleV, -60.0f);
  Steps(60, 1.0f / 60.0f);
  EXPECT_NEAR(pivot->angleV, -60.0f, 0.01f);
  EXPECT_NEAR(LocalPitch(), 60.0f, 0.01f) << "the pivot's pitch is minus the vertical angle";
}

TEST_F(RotateHeadPosTest, AFingerDragTurnsTheSameAtThirtyAndSixtyFramesASecond) {
  float results[2] = {};
  int run = 0;
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
    pivot->targetAngleH = pivot->angleH = pivot->angleHVelocity = 0.0f;
    // Four pixels every frame for one second: at either rate that is a drag of
    // a pixel or more per frame, so one second of full-speed turning.
    DragRight(0, Center(), 4.0f, 1.0f, dt);
    Simulate(1.0f, dt);
    results[run++] = pivot->angleH;
  }
  EXPECT_NEAR(results[0], 180.0f, 0.05f);
  EXPECT_NEAR(results[1], 180.0f, 0.05f);
  EXPECT_NEAR(results[0], results[1], 0.05f);
}

TEST_F(RotateHeadPosTest, TheFollowingAngleSettlesAlikeAtThirtyAndSixtyFramesASecond) {
  float after[2] = {};
  int run = 0;
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
    pivot->angleH = pivot->angleHVelocity = 0.0f;
    pivot->targetAngleH = 90.0f;
    Simulate(0.2f, dt);
    after[run++] = pivot->angleH;
  }
  EXPECT_NEAR(after[0], after[1], 0.5f) << "smoothing over the frame's time, not per frame";
  EXPECT_GT(after[0], 45.0f);
}

TEST_F(RotateHeadPosTest, ARaisedViewReadBackKeepsItsSideOfTheHorizon) {
  // Raised by 8 degrees: the pitch reads back as 352 in the 0..360 form.
  pivot->RotateHead(Quaternion::Euler(-8.0f, 30.0f, 0.0f));
  EXPECT_NEAR(pivot->angleV, 8.0f, 1e-3f);
  EXPECT_NEAR(pivot->targetAngleV, 8.0f, 1e-3f);
  EXPECT_NEAR(pivot->angleH, 30.0f, 1e-3f);
  Steps(30, 1.0f / 60.0f);
  EXPECT_NEAR(pivot->angleV, 8.0f, 1e-3f) << "no flip toward the lower bound";
  EXPECT_NEAR(LocalPitch(), -8.0f, 1e-3f);

  // Clamping a view raised past the bound stops at the bound, above the horizon.
  const Quaternion clamped = pivot->ClampQuaternion(Quaternion::Euler(-30.0f, 45.0f, 0.0f));
  EXPECT_NEAR(game::RotateHeadPos::SignedPitch(clamped), -10.0f, 1e-3f);
  EXPECT_NEAR(clamped.EulerAngles().y, 45.0f, 1e-3f);
  const Quaternion lowered = pivot->ClampQuaternion(Quaternion::Euler(75.0f, 45.0f, 0.0f));
  EXPECT_NEAR(game::RotateHeadPos::SignedPitch(lowered), 60.0f, 1e-3f);

  // Raising the pitch now sets the angles at once, the goals untouched.
  pivot->RotateHead(Quaternion::Euler(0.0f, 10.0f, 0.0f));
  pivot->SetAngleToRotationNow(-5.0f);
  EXPECT_NEAR(pivot->angleV, 5.0f, 1e-3f);
  EXPECT_NEAR(pivot->targetAngleV, 0.0f, 1e-3f);
}

TEST_F(RotateHeadPosTest, ThePivotSitsOnTheHeadPointEveryFrame) {
  head->GetTransform().SetPosition({3, 2, -4});
  Step();
  EXPECT_EQ(pivot->GetTransform().GetPosition(), Vector3(3, 2, -4));
  // A scripted turn owns the rotation, not the position.
  pivot->isCameraRotating = true;
  head->GetTransform().SetPosition({1, 1, 1});
  DragStep(5.0f, 0.0f, 0.02f);
  EXPECT_EQ(pivot->GetTransform().GetPosition(), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(pivot->targetAngleH, 0.0f);
  EXPECT_TRUE(touch->isRotating) << "a drag step waits while another owner turns the pivot";
}

TEST_F(RotateHeadPosTest, ComfortLerpsOwnThePivotUntilBothAreDone) {
  pivot->StartCoroutine(pivot->SmoothLerpHorizontal(pivot->GetNewHorizontal(81.0f), 5.0f));
  pivot->StartCoroutine(pivot->SmoothLerpVertical(2.0f));
  EXPECT_TRUE(pivot->isCameraRotating);
  Steps(5, 1.0f / 60.0f);
  DragStep(50.0f, 0.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(pivot->targetAngleH, 0.0f) << "drags wait while the swing runs";
  Simulate(3.0f, 1.0f / 60.0f);
  EXPECT_FALSE(pivot->isCameraRotating);
  EXPECT_TRUE(pivot->isDoneLerpH);
  EXPECT_TRUE(pivot->isDoneLerpV);
  EXPECT_NEAR(pivot->angleH, 81.0f, 5.0f);
  EXPECT_NEAR(pivot->angleV, -20.0f, 5.0f);
}

TEST_F(RotateHeadPosTest, TurningTowardATargetEndsFacingItAndSetsTheAngles) {
  engine::GameObject* map = Make("Dungeon Entrance");
  map->GetTransform().SetPosition(head->GetTransform().GetPosition() + Vector3(10, 0, 0));
  Step();
  pivot->StartCoroutine(pivot->SmoothRotateTowards(&map->GetTransform(), 8.0f));
  EXPECT_TRUE(pivot->isCameraRotating);
  Simulate(3.0f, 1.0f / 60.0f);
  EXPECT_FALSE(pivot->isCameraRotating);
  EXPECT_NEAR(pivot->GetTransform().GetRotation().EulerAngles().y, 90.0f, 0.3f);
  EXPECT_NEAR(pivot->angleH, pivot->GetTransform().GetLocalEulerAngles().y, 1e-3f);
  EXPECT_NEAR(pivot->targetAngleH, pivot->angleH, 1e-3f);
}

TEST_F(RotateHeadPosTest, WithoutDragTurningThePivotTurnsTowardThePlayersFacing) {
  // The player's object stays asleep: only its transform is read.
  engine::GameObject* playerObject = Make("Player");
  playerObject->SetActive(false);
  auto* player = playerObject->AddComponent<game::PlayerCharacter>();
  playerObject->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  pivot->player = player;
  pivot->isCanMouseRotate = false;
  Simulate(0.5f, 1.0f / 60.0f);
  EXPECT_NEAR(pivot->GetTransform().GetLocalEulerAngles().y, 55.0f, 0.1f) << "110 degrees a second";
  Simulate(0.5f, 1.0f / 60.0f);
  EXPECT_NEAR(Quaternion::Angle(pivot->GetTransform().GetLocalRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
}

}  // namespace
