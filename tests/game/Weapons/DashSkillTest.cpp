// The player-like enemy's dash from its content file: it goes where the
// enemy's AI points, alternates left and right from one dash to the next,
// sets the enemy's dashing flag from its start to its full end, and ignores
// users of another kind.
#include "WeaponTestFixture.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Skills/Dash/SBOP_Dash.h"
#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"
#include "Skills/Dash/SO_Dash.h"

#include <gtest/gtest.h>

using namespace skilltest;
using engine::Vector3;

namespace {

class DashSkillTest : public weapontest::WeaponFixture {
 protected:
  // Builds an enemy with the two behaviours a dash needs and runs one frame so that its components
  // have started before a skill is used. Each call makes another enemy with the same id, so a test
  // that calls it twice switches the first one off.
  game::PlayerEnemyEntityBase* MakeEnemyPlayer() {
    engine::GameObject* go = Make("enemy-player");
    auto* enemy = go->AddComponent<game::PlayerEnemyEntityBase>();
    enemy->Entity_Unique_ID = "enemy-player";
    enemy->useSkillBehaviour = go->AddComponent<RulesBehaviour>();
    // Turning: the dash moves its user along the way it faces.
    enemy->moveBehaviour = go->AddComponent<game::MoveBehaviour>();
    Step();
    return enemy;
  }
};

// Runs three dashes in a row on one skill object, aimed along +x, -z and -x. The side flips when a
// dash starts, not when it ends, so it is checked both before the use and right after the start.
TEST_F(DashSkillTest, TheEnemysDashesGoWhereItsAIPointsAndAlternateLeftAndRight) {
  auto* definition = engine::AssetDatabase::Current().Find<game::SO_Dash_EnemyPlayer>("skills/Dash_EnemyPlayer");
  ASSERT_NE(definition, nullptr);
  EXPECT_FALSE(definition->IsSwitchedOff()) << definition->SwitchOffReason();
  game::PlayerEnemyEntityBase* enemy = MakeEnemyPlayer();
  enemy->_dash_enemy_player = definition;
  // InitSkillObject returns a base pointer. The cast gives null if the content file made another
  // kind of skill, and the assert below then stops the test.
  auto* dash = dynamic_cast<game::SBOP_Dash_EnemyPlayer*>(
      definition->InitSkillObject(enemy, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(dash, nullptr);
  enemy->_dash_skill = dash;
  EXPECT_EQ(dash->tempPlayer.Get(), enemy);
  EXPECT_EQ(dash->SkillRange(), 5.0f);
  EXPECT_TRUE(dash->isMovingSkill);

  const Vector3 aims[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  const bool left[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dash->isLeftDash, left[i]) << "dash " << i + 1;
    enemy->targetDashDirection = aims[i];
    // Taken anew for each dash, because the enemy is not put back between them.
    const Vector3 from = enemy->GetTransform().GetPosition();
    Use(*dash, *enemy);
    // A result above 0 means that the dash started within the three frames allowed.
    ASSERT_GT(StepUntil([&] { return dash->isSkillStart; }, 3), 0);
    EXPECT_TRUE(enemy->isDashing);
    EXPECT_EQ(dash->isLeftDash, !left[i]) << "the next one goes the other way";
    ASSERT_GT(StepUntil([&] { return dash->isSkillFullEnd; }), 0);
    EXPECT_FALSE(enemy->isDashing);
    EXPECT_EQ(dash->impact, Vector3(0, 0, 0));
    // The push starts at 400 / 10 = 40 units a second and averages 20 on its way down to 0, so 0.3
    // s gives 20 * 0.3 = 6.
    const Vector3 moved = enemy->GetTransform().GetPosition() - from;
    // 400 over a mass of 10, falling evenly to 0 over 0.3 s: 6 units.
    EXPECT_NEAR(Vector3::Dot(moved, aims[i]), 6.0f, 0.05f) << "dash " << i + 1;
    // Taking away the part of the move along the aim leaves the sideways drift, which must be
    // close to 0.
    EXPECT_NEAR((moved - aims[i] * Vector3::Dot(moved, aims[i])).Magnitude(), 0.0f, 1e-3f) << "dash " << i + 1;
    // Waits until the skill has ended and its cooldown is over, so that the next use is not too
    // early.
    StepUntil([&] { return !dash->isSkillStart && dash->CheckCD(); });
  }
}

// The speed falls during each frame, so moving by the speed at the frame's start would go too far:
// about 6.67 units at 30 frames a second and 6.33 at 60, instead of 6. The two distances agree
// only if the fall within a frame is counted.
TEST_F(DashSkillTest, APushGoesAsFarAtThirtyFramesASecondAsAtSixty) {
  auto* definition = engine::AssetDatabase::Current().Find<game::SO_Dash_EnemyPlayer>("skills/Dash_EnemyPlayer");
  ASSERT_NE(definition, nullptr);
  float gone[2] = {0, 0};
  int run = 0;
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
    game::PlayerEnemyEntityBase* enemy = MakeEnemyPlayer();
    auto* dash = definition->InitSkillObject(enemy, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dash, nullptr);
    enemy->targetDashDirection = {0, 0, 1};
    const float from = enemy->GetTransform().GetPosition().z;
    Use(*dash, *enemy);
    StepUntil([&] { return dash->isSkillFullEnd; }, 100, dt);
    gone[run++] = enemy->GetTransform().GetPosition().z - from;
    // Takes this enemy out of the world's running before the second run makes its own.
    enemy->GetGameObject().SetActive(false);
  }
  EXPECT_NEAR(gone[0], gone[1], 1e-3f);
}

TEST_F(DashSkillTest, ACarriedPushEndedByASecondJumpLeavesTheNextOneItsWholeLength) {
  auto* definition = engine::AssetDatabase::Current().Find<game::SO_Dash_EnemyPlayer>("skills/Dash_EnemyPlayer");
  ASSERT_NE(definition, nullptr);
  game::PlayerEnemyEntityBase* enemy = MakeEnemyPlayer();
  game::SkillBaseObjectPart* dash = definition->InitSkillObject(enemy, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dash, nullptr);
  enemy->targetDashDirection = {0, 0, 1};
  // A dash cut by a jump; its carried push runs until the more-time mark
  // unless the user has jumped twice. The frames it lasts.
  auto carried = [&](bool secondJump) {
    // The same skill object is used for all three runs, so each one first waits for the previous
    // run and its cooldown to end.
    StepUntil([&] { return !dash->isSkillStart && dash->CheckCD(); });
    enemy->moveBehaviour->jump_count = 1;
    Use(*dash, *enemy);
    StepUntil([&] { return dash->isSkillStart; }, 3);
    // Lets the push get under way before the dash is cut.
    Steps(3);
    dash->CancelAnimation();
    // Set after the cancel, so the second jump falls while the push is being carried.
    if (secondJump) enemy->moveBehaviour->jump_count = 2;
    const int frames = StepUntil([&] { return !dash->isSkillStart; }, 100);
    enemy->moveBehaviour->jump_count = 0;
    return frames;
  };
  const int whole = carried(false);
  EXPECT_EQ(whole, 21) << "0.4 s of frames of 0.02 s, and the frame that ends it";
  EXPECT_EQ(carried(true), 1) << "a second jump ends it at once";
  EXPECT_FALSE(enemy->isDashing);
  // The run after the shortened one must last its full 21 frames again: no time or push left over
  // from the ended one may count against it.
  EXPECT_EQ(carried(false), whole);
}

// The player's dash pushes the user it holds in tempPlayer, and for a Fighter that stays empty.
// The skill can still be used, but it has no one to move, so the position must match exactly and
// not just closely.
TEST_F(DashSkillTest, ThePlayersDashMovesNoOneButThePlayer) {
  auto* definition = engine::AssetDatabase::Current().Find<game::SO_Dash>("skills/Dash");
  ASSERT_NE(definition, nullptr);
  Fighter* other = MakeFighter("not-the-player", true);
  auto* dash = dynamic_cast<game::SBOP_Dash*>(definition->InitSkillObject(other, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(dash, nullptr);
  EXPECT_FALSE(dash->tempPlayer);
  const Vector3 from = other->GetTransform().GetPosition();
  Use(*dash, *other);
  // Waits for the end of the dash before comparing, so that a push that came late would show as
  // well.
  StepUntil([&] { return dash->isSkillFullEnd; });
  EXPECT_EQ(other->GetTransform().GetPosition(), from);
  EXPECT_EQ(dash->impact, Vector3(0, 0, 0));
}

}  // namespace
