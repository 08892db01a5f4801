// MainMap's orbit rig with the game's own content: the pivot sits on the
// player's head point, a finger drag on open ground turns it, and the props
// near the spawn carry their fade keys.

#include "support/MainMapFixture.h"

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/FixedHeadPos.h"
#include "Camera/MaterialPool.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/ThirdPersonOrbitCam.h"
#include "Camera/TransparentObject.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalVariables.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace {

class OrbitContentTest : public enginetest::MainMapFixture {
 protected:
  void SetUp() override {
    MainMapFixture::SetUp();
    UseCameraScreen(1280, 720);
  }
};

TEST_F(OrbitContentTest, MainMapsPivotFollowsThePlayersHeadAndTurnsUnderADrag) {
  ASSERT_NO_FATAL_FAILURE(LoadFromLoading());
  game::RotateHeadPos* pivot = nullptr;
  FramesUntil([&] { return (pivot = engine::FindObjectOfType<game::RotateHeadPos>()) != nullptr; }, 10.0);
  ASSERT_NE(pivot, nullptr) << "MainMap never showed the camera pivot";
  Simulate(0.5f, kFrame);

  auto* player = engine::FindObjectOfType<game::PlayerCharacter>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->fixed_head_pos);
  EXPECT_EQ(player->fixed_head_pos->player.Get(), player);
  const engine::Vector3 headPoint = player->fixed_head_pos->GetTransform().GetPosition();
  EXPECT_NEAR(headPoint.y - player->GetTransform().GetPosition().y, 1.6f, 1e-4f);
  EXPECT_EQ(pivot->GetTransform().GetPosition(), headPoint);

  ASSERT_TRUE(game::GlobalVariables::thirdPersonCamera);
  EXPECT_EQ(game::GlobalVariables::mainCamera.Get(), engine::Camera::main());
  ASSERT_NE(engine::FindObjectOfType<game::MaterialPool>(), nullptr);
  auto* pool = engine::FindObjectOfType<game::MaterialPool>();
  const auto copy = pool->GetNewTransparentMaterial(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetMainColor().a, 0.35f);
  EXPECT_EQ(engine::FindObjectsOfType<game::TransparentObject>().size(), 3u);

  // A drag in the sky above the island (nothing on the ray layers there).
  engine::InputDriver input(*world);
  engine::Vector2 at{900, 650};
  input.PressFinger(0, at);
  Step(kFrame);
  for (int i = 0; i < 30; ++i) {
    at.x += 6.0f;
    input.MoveFinger(0, at);
    Step(kFrame);
  }
  input.ReleaseFinger(0, at);
  Simulate(1.0f, kFrame);
  EXPECT_NEAR(pivot->angleH, 90.0f, 0.1f) << "half a second of full-speed drag";
}

}  // namespace
