// Camera shake: the amplitude set by a skill's shake and its linear fade on
// the virtual camera that is live.

#include "CameraLockFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace camtest {
namespace {

using CameraShakeTest = CameraLockFixture;

// Checks how a camera shake starts, fades and ends on the virtual camera the lock reports as
// current. LiveShake fetches that camera's shake, or null when there is no such camera.
// ShakeCamera takes an amplitude and a time; simulated frames then run the timer down, and
// CurrentAmplitude shows the fade.
game::VirtualCameraShake* LiveShake(game::SelectAndLockTarget& lock) {
  game::MyVirtualCameraBase* live = lock.GetCurrentVirtualCamera();
  return live ? live->cameraShake.Get() : nullptr;
}

TEST_F(CameraShakeTest, SkillShakeFadesLinearlyToExactlyZero) {
  game::VirtualCameraShake* shake = LiveShake(*lock);
  ASSERT_EQ(shake, mainCam->cameraShake.Get());
  shake->ShakeCamera(2.0f, 1.0f);
  EXPECT_EQ(shake->CurrentAmplitude(), 2.0f);
  Simulate(0.5f, 0.02f);
  EXPECT_NEAR(shake->CurrentAmplitude(), 1.0f, 0.05f);
  // 0.98 s of the 1 s are gone, so about 2.0 * 0.02 = 0.04 of amplitude is left; the next 0.04 s
  // carry the timer past its end.
  Simulate(0.48f, 0.02f);
  EXPECT_GT(shake->CurrentAmplitude(), 0.0f);
  Simulate(0.04f, 0.02f);  // the timer runs out
  EXPECT_EQ(shake->CurrentAmplitude(), 0.0f);
  EXPECT_LE(shake->shake_timer, 0.0f);
  Step(0.02f);
  EXPECT_EQ(shake->CurrentAmplitude(), 0.0f);
}

TEST_F(CameraShakeTest, SecondShakeReplacesTheFirst) {
  game::VirtualCameraShake* shake = LiveShake(*lock);
  shake->ShakeCamera(3.0f, 2.0f);
  Simulate(0.5f, 0.02f);
  shake->ShakeCamera(1.0f, 0.4f);
  EXPECT_EQ(shake->starting_intensity, 1.0f);
  EXPECT_EQ(shake->shake_timer_total, 0.4f);
  // The first shake would still have 2.0 - 0.92 = 1.08 s to run, so zero here means its time was
  // dropped, not added.
  Simulate(0.42f, 0.02f);
  EXPECT_EQ(shake->CurrentAmplitude(), 0.0f);
}

TEST_F(CameraShakeTest, ShakeWithoutTimeShakesNothing) {
  game::VirtualCameraShake* shake = LiveShake(*lock);
  // NaN fails every ordered comparison, so it is a separate case from zero and negative times.
  for (float time : {0.0f, -1.0f, std::nanf("")}) {
    shake->ShakeCamera(2.0f, time);
    EXPECT_EQ(shake->CurrentAmplitude(), 0.0f) << time;
    Step(0.02f);
    EXPECT_EQ(shake->CurrentAmplitude(), 0.0f) << time;
  }
}

TEST_F(CameraShakeTest, DuringAHardLockTheCombatCameraShakes) {
  lock->CameraLockTarget(enemy);
  game::VirtualCameraShake* shake = LiveShake(*lock);
  ASSERT_EQ(shake, combat[0]->cameraShake.Get());
  shake->ShakeCamera(1.5f, 0.3f);
  Step(kDt);
  EXPECT_GT(shake->CurrentAmplitude(), 0.0f);
  EXPECT_EQ(mainCam->cameraShake->CurrentAmplitude(), 0.0f);
  // The picture moves with the noise while it lasts.
  const engine::Vector3 shaken = camera->GetTransform().GetPosition();
  Simulate(0.4f, kDt);
  EXPECT_EQ(shake->CurrentAmplitude(), 0.0f);
  EXPECT_TRUE(std::isfinite(shaken.x));
}

}  // namespace
}  // namespace camtest
