// MainMap played headless from the start scene with its player-like enemy on
// the pirate village's open ground: it spots the player, closes in with dash
// bursts and then runs, punches the player with its bare hands, dies to the
// player's bare hands paying its experience and gold once, and is back at its
// post 5 s after it was put away. The same at 60 and at 30 frames a second.

#include "support/MainMapFixture.h"

#include "HUD/DynamicSkill.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/WeaponSlotUI.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Money/PlayerGoldManager.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vector3;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class PlayerEnemyPlayTest : public enginetest::MainMapFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    MainMapFixture::SetUp();
    frame = 1.0f / static_cast<float>(GetParam());
  }

  // MainMap from "Loading", the player grounded at its spawn; the rival seen through the scene.
  void StartMainMap() {
    ASSERT_NO_FATAL_FAILURE(MainMapFixture::StartMainMap(0.5));
    rival = engine::FindObjectOfType<game::PlayerEnemyEntityBase>();
    ASSERT_TRUE(rival);
    ASSERT_TRUE(rival->behaviorTree);
  }

  // The player 11 m in front of the rival, until the rival has it as its target.
  void ComeIntoView() {
    const Vector3 facing = rival->GetTransform().Forward();
    player->GetTransform().SetPosition(rival->GetTransform().GetPosition() +
                                       Vector3{facing.x, 0, facing.z}.Normalized() * 11.0f + Vector3{0, 0.1f, 0});
    ASSERT_TRUE(FramesUntil([&] { return Target() == player.Get(); }, 1.0)) << "it sees the player";
  }

  game::EntityBase* Target() const {
    return rival->behaviorTree->GetVariable<engine::Ref<game::EntityBase>>("Target")->value.Get();
  }

  engine::Ref<game::PlayerEnemyEntityBase> rival;
};

TEST_P(PlayerEnemyPlayTest, ItDashesInRunsUpPunchesDiesOncePaidAndComesBackAtItsPost) {
  engine::LogCapture capture(engine::LogLevel::Warning);
  StartMainMap();
  EXPECT_EQ(rival->player.Get(), player.Get()) << "its opponent is set in the scene";
  game::EnemySpawner* spawner = rival->enemySpawner.Get();
  ASSERT_NE(spawner, nullptr);
  ASSERT_EQ(spawner->enemies.size(), 1u);
  ASSERT_TRUE(spawner->spawn_pos[0]);
  const Vector3 post = spawner->spawn_pos[0]->GetPosition();
  EXPECT_TRUE(rival->behaviorTree->IsRunning());
  EXPECT_FALSE(rival->skill_list.empty()) << "the bare hands' skills are registered";
  EXPECT_LT(Flat(rival->GetTransform().GetPosition(), post), 0.5f) << "it stands at its post until it sees someone";
  for (const Vector3 keepClear : {Vector3{12, 0, 0}, Vector3{-52, 0, 0}, Vector3{-60, 0, 21.5f}})
    EXPECT_GT(Flat(post, keepClear), 13.0f);

  // Bare hands in hand through the first weapon slot, as a tap on it does.
  game::WeaponSlotUI* firstSlot = nullptr;
  for (game::WeaponSlotUI* candidate : engine::FindObjectsOfType<game::WeaponSlotUI>())
    if (candidate->slot_number == 0) firstSlot = candidate;
  ASSERT_NE(firstSlot, nullptr);
  firstSlot->WeaponUIClick();
  Frames(0.1);
  engine::Ref<game::WeaponObjectPart> hands = player->Entity_weaponHolding;
  ASSERT_TRUE(hands) << "bare hands in hand";
  // A hard-hitting player, so the fight is short.
  hands->weaponBaseDamage = 60;
  hands->UpdateCurrentValue();
  game::DynamicSkill* attack = firstSlot->normalAttack.Get();
  ASSERT_NE(attack, nullptr);

  // The player comes to stand 11 m in front of it.
  const Vector3 start = rival->GetTransform().GetPosition();
  ComeIntoView();
  EXPECT_TRUE(rival->IsTargetingPlayer);

  // It closes in with dashes; each time the player steps back 6 m it
  // dashes again until its burst of three is used; then it runs.
  int dashes = 0;
  bool wasDashing = false;
  auto countDashes = [&] {
    if (rival->isDashing && !wasDashing) ++dashes;
    wasDashing = rival->isDashing;
  };
  auto near = [&] {
    return !rival->isDashing && Flat(rival->GetTransform().GetPosition(), player->GetTransform().GetPosition()) < 2.0f;
  };
  auto stepBack = [&] {
    Vector3 away = player->GetTransform().GetPosition() - rival->GetTransform().GetPosition();
    away.y = 0;
    player->GetTransform().SetPosition(player->GetTransform().GetPosition() + away.Normalized() * 6.0f);
  };
  ASSERT_TRUE(FramesUntil(
      [&] {
        countDashes();
        return near();
      },
      3.0))
      << "it dashes up to the player";
  EXPECT_EQ(dashes, 2) << "11 m in two dashes";
  EXPECT_GT(Flat(rival->GetTransform().GetPosition(), start), 9.0f);
  stepBack();
  ASSERT_TRUE(FramesUntil(
      [&] {
        countDashes();
        return near();
      },
      3.0))
      << "it dashes after the player";
  EXPECT_EQ(dashes, 3) << "the third dash of its burst";
  stepBack();
  const int hp = player->CurrentHP();
  bool ran = false;
  const bool hit = FramesUntil(
      [&] {
        countDashes();
        if (!rival->isDashing && rival->animator &&
            rival->animator->GetFloat(game::GlobalAnimIDs::GetParamIDSpeed) > 4.0f)
          ran = true;
        return player->CurrentHP() < hp;
      },
      4.0);
  ASSERT_TRUE(hit) << "its punch lands; distance "
                   << Flat(rival->GetTransform().GetPosition(), player->GetTransform().GetPosition());
  EXPECT_TRUE(ran) << "it runs while its dash rests";
  EXPECT_EQ(dashes, 3) << "no dash within 2 s of the burst";
  // The punch has begun pushing the player back.
  EXPECT_LT(Flat(rival->GetTransform().GetPosition(), player->GetTransform().GetPosition()), 3.5f);

  // The player punches it dead, stepping up to it and turning to it before each press.
  const game::PlayerGoldManager* wallet = engine::FindObjectOfType<game::PlayerGoldManager>();
  ASSERT_NE(wallet, nullptr);
  const int exp = player->ExpCurrent();
  const int level = player->LevelCurrent();
  const int gold = wallet->current_gold;
  for (int press = 0; press < 40 && !rival->IsDeath && player->CurrentHP() > 0; ++press) {
    Vector3 toRival = rival->GetTransform().GetPosition() - player->GetTransform().GetPosition();
    toRival.y = 0;
    if (toRival.Magnitude() > 1e-3f) {
      const Vector3 towards = toRival.Normalized();
      player->GetTransform().SetForward(towards);
      if (toRival.Magnitude() > 1.3f)
        player->GetTransform().SetPosition(rival->GetTransform().GetPosition() - towards * 1.2f);
    }
    attack->StartCoroutine(attack->skill_base->UseSkill(attack->skill_SKOP, true, true, attack));
    Frames(0.35);
  }
  ASSERT_TRUE(rival->IsDeath) << "HP " << rival->CurrentHP() << ", player HP " << player->CurrentHP();
  EXPECT_GT(player->CurrentHP(), 0);
  EXPECT_EQ(player->killCount, 1);
  EXPECT_GE(wallet->current_gold - gold, rival->entityGoldMin);
  EXPECT_LE(wallet->current_gold - gold, rival->entityGoldMax);
  EXPECT_GT(rival->entityGoldMin, 0);
  if (player->LevelCurrent() == level) {
    EXPECT_GE(player->ExpCurrent() - exp, rival->entityExpMin);
    EXPECT_LE(player->ExpCurrent() - exp, rival->entityExpMax);
  }
  const int expAfter = player->ExpCurrent();
  const int goldAfter = wallet->current_gold;
  for (int press = 0; press < 3; ++press) {
    attack->StartCoroutine(attack->skill_base->UseSkill(attack->skill_SKOP, true, true, attack));
    Frames(0.35);
  }
  EXPECT_EQ(player->ExpCurrent(), expAfter) << "paid once";
  EXPECT_EQ(wallet->current_gold, goldAfter);
  EXPECT_EQ(player->killCount, 1);

  // Put away, then back at its post 5 s later, whole, its tree running.
  ASSERT_TRUE(FramesUntil([&] { return !rival->GetGameObject().ActiveSelf(); }, 2.0));
  const int respawns = spawner->respawnCount;
  Frames(4.9);
  EXPECT_TRUE(rival->IsDeath);
  EXPECT_EQ(spawner->respawnCount, respawns);
  ASSERT_TRUE(FramesUntil([&] { return !rival->IsDeath; }, 0.3));
  EXPECT_EQ(spawner->respawnCount, respawns + 1);
  EXPECT_TRUE(rival->GetGameObject().ActiveSelf());
  EXPECT_EQ(rival->CurrentHP(), rival->MaxHP());
  EXPECT_LT(Flat(rival->GetTransform().GetPosition(), post), 0.5f);
  Frames(0.5);
  EXPECT_TRUE(rival->behaviorTree->IsRunning());
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
  for (const engine::LogRecord& line : capture.Records())
    EXPECT_EQ(line.text.find("no state"), std::string::npos) << line.text;
}

// Past the chase distance it lets go: no target, the leash flag off, and it
// stands. Dragged more than 50 m from its post while chasing, its group's
// leash puts it back there.
TEST_P(PlayerEnemyPlayTest, ItLetsGoPastTheChaseDistanceAndItsLeashBringsItBackToItsPost) {
  StartMainMap();
  const Vector3 post = rival->enemySpawner->spawn_pos[0]->GetPosition();
  ComeIntoView();
  Frames(0.2);
  const Vector3 toPlayer = player->GetTransform().GetPosition() - rival->GetTransform().GetPosition();
  player->GetTransform().SetPosition(rival->GetTransform().GetPosition() +
                                     Vector3{toPlayer.x, 0, toPlayer.z}.Normalized() * 25.0f + Vector3{0, 0.1f, 0});
  ASSERT_TRUE(FramesUntil([&] { return Target() == nullptr; }, 0.5)) << "let go";
  EXPECT_FALSE(rival->IsTargetingPlayer);
  Frames(0.6);  // a dash under way at the let-go ends
  const Vector3 stood = rival->GetTransform().GetPosition();
  Frames(1.0);
  EXPECT_LT(Flat(rival->GetTransform().GetPosition(), stood), 0.05f) << "it stands";
  EXPECT_EQ(rival->animator->GetFloat(game::GlobalAnimIDs::GetParamIDSpeed), 0.0f);

  // Seen again, it chases; 51 m from its post it is put back there.
  ComeIntoView();
  EXPECT_TRUE(rival->IsTargetingPlayer);
  rival->GetTransform().SetPosition(post + Vector3{0, 0.05f, 51.0f});
  player->GetTransform().SetPosition(post + Vector3{0, 0.1f, 56.0f});
  ASSERT_TRUE(FramesUntil([&] { return Flat(rival->GetTransform().GetPosition(), post) < 0.5f; }, 0.5))
      << "leashed back";
  Frames(0.3);
  EXPECT_FALSE(rival->IsTargetingPlayer);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PlayerEnemyPlayTest, ::testing::Values(60, 30),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::to_string(param.param) + "fps";
                         });

}  // namespace
