// The main map's camera rig as the game loads it: the hub wired to the main
// virtual camera and the two combat cameras, a hard lock that the brain shows
// and ends, and a skill's shake on the live camera.

#include "support/GameContent.h"
#include "support/WorldFixture.h"

#include "Camera/CombatDualCamera.h"
#include "Camera/CombatDualGroup.h"
#include "Camera/MainVirtualCamera.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/VirtualCameraShake.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Adds nothing to the enemy base. It gives the test a plain target to attach to an object and lock
// on to.
class Dummy final : public game::EnemyBase {};

class CameraContentTest : public enginetest::WorldFixture {
 protected:
  // Selects the game's content once for the whole suite, before the first test loads a scene from
  // it.
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
};

// Walks one loaded scene through a full lock cycle: main camera live, lock on, shake, lock lost,
// main camera live again. The stages build on each other, so their order matters.
TEST_F(CameraContentTest, MainMapRigLocksFramesAndShakes) {
  // Starts before the scene loads, so warnings raised during loading are recorded too and reach
  // the check at the end.
  engine::LogCapture capture(engine::LogLevel::Warning);
  auto op = world->GetSceneManager().LoadScene("MainMap", engine::LoadSceneMode::Single);
  ASSERT_FALSE(op->Failed()) << op->Error();
  Step(1.0f / 60);
  auto* lock = engine::FindObjectOfType<game::SelectAndLockTarget>();
  auto* player = engine::FindObjectOfType<game::PlayerCharacter>();
  ASSERT_NE(lock, nullptr);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->virtual_cameras.Get(), lock);
  ASSERT_NE(lock->main_cam.Get(), nullptr);
  ASSERT_NE(lock->main_cam->body(), nullptr);
  EXPECT_GT(lock->main_cam->GetCameraDistance(), 0.0f);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(lock->CombatCamera(i), nullptr);
    ASSERT_NE(lock->CombatGroup(i), nullptr);
    EXPECT_NE(lock->CombatCamera(i)->FollowStage(), nullptr);
    EXPECT_NE(lock->CombatCamera(i)->AimStage(), nullptr);
    EXPECT_EQ(lock->CombatGroup(i)->player.Get(), &player->GetTransform());
  }
  // Compares exactly, since the offset should be the value stored in the map and not the result of
  // a calculation.
  EXPECT_EQ(lock->CombatCamera(0)->right_offset, (engine::Vector3{-3, 2, -4.5f}));
  engine::CameraBrain* brain = engine::Camera::main()->GetGameObject().GetComponent<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  Step(1.0f / 60);
  // Sets the baseline: without a target the brain shows the main camera, so the later switch can
  // only come from the lock.
  EXPECT_EQ(brain->ActiveVirtualCamera(), lock->main_cam->selfVCamera.Get());

  engine::GameObject* dummyObject = world->CreateGameObject("Dummy");
  // Two units aside and six ahead puts the dummy about 6.3 units from the player, near enough for
  // the lock to hold.
  dummyObject->GetTransform().SetPosition(player->GetTransform().GetPosition() + engine::Vector3{2, 0, 6});
  auto* dummy = dummyObject->AddComponent<Dummy>();
  dummy->Entity_Unique_ID = "dummy";
  Step(1.0f / 60);
  lock->CameraLockTarget(dummy);
  // One second of frames must be enough for the blend to finish, which the check on IsBlending
  // confirms.
  Simulate(1.0f, 1.0f / 60);
  EXPECT_EQ(brain->ActiveVirtualCamera(), lock->CombatCamera(0)->selfVCamera.Get());
  EXPECT_FALSE(brain->IsBlending());
  const engine::Vector3 seen = brain->GetTransform().GetPosition();
  EXPECT_TRUE(std::isfinite(seen.x) && std::isfinite(seen.y) && std::isfinite(seen.z));

  // Asked for while the lock holds, so the shake belongs to whichever camera the hub currently
  // counts as live and not to a fixed one.
  game::VirtualCameraShake* shake = lock->GetCurrentVirtualCamera()->cameraShake.Get();
  ASSERT_NE(shake, nullptr);
  shake->ShakeCamera(1.0f, 0.3f);
  EXPECT_EQ(shake->CurrentAmplitude(), 1.0f);
  // Half a second outlasts the 0.3 s shake, so the amplitude must have returned to zero by itself.
  Simulate(0.5f, 1.0f / 60);
  EXPECT_EQ(shake->CurrentAmplitude(), 0.0f);

  // Nothing here asks for an unlock. Moving the target 20 units away must be enough for the rig to
  // drop it and go back to the main camera.
  dummyObject->GetTransform().SetPosition(player->GetTransform().GetPosition() + engine::Vector3{0, 0, 20});
  Simulate(1.0f, 1.0f / 60);
  EXPECT_FALSE(lock->targeted_entity);
  EXPECT_EQ(brain->ActiveVirtualCamera(), lock->main_cam->selfVCamera.Get());
  // The map's other parts warn of the missing preference store here; the rig says nothing.
  for (const engine::LogRecord& record : capture.Records()) {
    // Picks out the rig's records by words in their text. Any record at error level fails the test
    // whatever it mentions, while warnings from elsewhere are let through.
    const bool rig = record.text.find("Camera") != std::string::npos || record.text.find("Lock") != std::string::npos ||
                     record.text.find("Combat") != std::string::npos || record.text.find("Group") != std::string::npos;
    // Reports and carries on, so one run lists all the offending records.
    if (rig || record.level >= engine::LogLevel::Error) ADD_FAILURE() << record.text;
  }
}

}  // namespace
