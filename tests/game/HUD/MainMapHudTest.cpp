// MainMap played headless on a landscape screen with the HUD script: the
// combat HUD is laid out as on a phone (movement stick bottom left, attack
// and skill buttons bottom right), a scripted drag on the movement stick runs
// the player and the release stops it.
#include "support/MainMapFixture.h"

#include "HUD/PlayerAttackJoystick.h"
#include "HUD/VariableJoystick.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace {

class MainMapHudTest : public enginetest::MainMapFixture {
 protected:
  void SetUp() override {
    MainMapFixture::SetUp();
    UseHudScreen({1920, 1080});
  }
};

TEST_F(MainMapHudTest, TheMovementStickRunsThePlayerAndTheButtonsSitBottomRight) {
  ASSERT_NO_FATAL_FAILURE(PlayInputScript("MainMapHudSticks.jsonl"));
  ASSERT_NO_FATAL_FAILURE(LoadFromLoading());

  float xBefore = 0, xReleased = 0, xLater = 0;
  float heldInput = 0;
  engine::Ref<game::VariableJoystick> moveStick;
  EachFrame(150 * kFrame, kFrame, [&](double t) {
    FindPlayer();
    if (!moveStick) {
      for (game::VariableJoystick* s : engine::FindObjectsOfType<game::VariableJoystick>()) {
        if (s->isMovingJoystick) moveStick = s;
      }
    }
    if (!player) return;
    const float x = player->GetTransform().GetPosition().x;
    if (t < 0.45) xBefore = x;
    if (t > 1.0 && t < 1.05 && moveStick) heldInput = moveStick->Horizontal();
    if (t < 1.6) xReleased = x;
    xLater = x;
  });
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
