// MainMap played headless on a landscape screen with the HUD script: the
// combat HUD is laid out as on a phone (movement stick bottom left, attack
// and skill buttons bottom right), a scripted drag on the movement stick runs
// the player and the release stops it.
#include "support/GameContent.h"

#include "HUD/PlayerAttackJoystick.h"
#include "HUD/VariableJoystick.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class MainMapHudTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("mainmap-hud-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::PlayerPrefs::Open(data / "prefs.json");
    engine::SaveFile::Open(data / "shared_values.json");
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    engine::UISystem::Current()->SetScreenSize({1920, 1080});
  }
  void TearDown() override {
    world.reset();
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    std::filesystem::remove_all(data);
  }

  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
};

TEST_F(MainMapHudTest, TheMovementStickRunsThePlayerAndTheButtonsSitBottomRight) {
  engine::Result<engine::InputScript> script =
      engine::InputScript::LoadFromFile(engine::AppPaths::ContentPath("input/MainMapHudSticks.jsonl"));
  ASSERT_TRUE(script.Ok()) << script.Error();
  world->GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(*script));
  ASSERT_FALSE(world->GetSceneManager().LoadScene("Loading", engine::LoadSceneMode::Single)->Failed());

  const float dt = 1.0f / 60.0f;
  engine::Ref<game::PlayerCharacter> player;
  float xBefore = 0, xReleased = 0, xLater = 0;
  float heldInput = 0;
  engine::Ref<game::VariableJoystick> moveStick;
  for (int i = 1; i <= 150; ++i) {
    world->Frame(dt);
    const double t = i * dt;
    if (!player) player = engine::FindObjectOfType<game::PlayerCharacter>();
    if (!moveStick) {
      for (game::VariableJoystick* s : engine::FindObjectsOfType<game::VariableJoystick>()) {
        if (s->isMovingJoystick) moveStick = s;
      }
    }
    if (!player) continue;
    const float x = player->GetTransform().GetPosition().x;
    if (t < 0.45) xBefore = x;
    if (t > 1.0 && t < 1.05 && moveStick) heldInput = moveStick->Horizontal();
    if (t < 1.6) xReleased = x;
    xLater = x;
  }
  ASSERT_TRUE(player);
  ASSERT_TRUE(moveStick);
  EXPECT_FLOAT_EQ(heldInput, 1.0f) << "a drag past the pad is clamped to the stick's edge";
  EXPECT_GT(xReleased - xBefore, 3.5f) << "about a second at run speed";
  EXPECT_LT(xLater - xReleased, 0.5f) << "the release stops the run";
  EXPECT_FLOAT_EQ(moveStick->Horizontal(), 0.0f);

  const engine::Vector2 stickAt = engine::RectTransformUtility::PivotToScreenPoint(
      *moveStick->GetGameObject().GetComponent<engine::RectTransform>());
  EXPECT_LT(stickAt.x, 960.0f);
  EXPECT_LT(stickAt.y, 540.0f);
  for (game::Joystick* button : engine::FindObjectsOfType<game::Joystick>(true)) {
    if (button->isMovingJoystick) continue;
    const engine::Vector2 at = engine::RectTransformUtility::PivotToScreenPoint(
        *button->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_GT(at.x, 960.0f) << button->GetGameObject().GetName();
    EXPECT_LT(at.y, 540.0f) << button->GetGameObject().GetName();
  }
  EXPECT_NE(engine::FindObjectOfType<game::PlayerAttackJoystick>(true), nullptr);
}

}  // namespace
