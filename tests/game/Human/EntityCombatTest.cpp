// The HP contract, combat state, knock-back, death with rewards, hiding,
// respawn, water damage, the heal after patrol and the kill event.
#include "EntityTestFixture.h"

#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace entitytest;
using game::DamageSide;
using game::MyForceMode;

namespace {

class EntityCombatTest : public EntityFixture {
 protected:
  // Negative hp is damage, positive is healing. In these tests the result is true for the hit that
  // kills and false for other hits, for heals and for hits on a corpse.
  bool Hit(game::EntityBase& target, game::EntityBase* source, int hp) {
    return target.ChangeCurrentHP(source, hp, false, DamageSide::None, kZero, 10.0f);
  }
};

// Timed tests run once at each length, so a result that depends on the frame rate shows up as a
// difference between the two passes.
constexpr float kFrameLengths[] = {1.0f / 30.0f, 1.0f / 60.0f};

TEST_F(EntityCombatTest, PlayerAndEnemiesHpContract) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  Enemy* other = MakeEntity<Enemy>("other");
  SetStats(*enemy, 50);
  SetStats(*other, 50);

  // The player starts with 100 HP, so 30 damage leaves 70. One hit puts both sides into combat and
  // records the attacker as the damage source.
  EXPECT_FALSE(Hit(*player, enemy, -30));
  EXPECT_EQ(player->CurrentHP(), 70);
  EXPECT_TRUE(player->isInCombat);
  EXPECT_TRUE(enemy->isInCombat);
  EXPECT_TRUE(player->GetIsJustDamaged());
  EXPECT_EQ(player->GetEntityDamageSource(), enemy);

  EXPECT_FALSE(Hit(*other, enemy, -30));  // enemies never hurt each other
  EXPECT_EQ(other->CurrentHP(), 50);
  EXPECT_FALSE(other->isInCombat);

  EXPECT_FALSE(Hit(*enemy, player, -20));
  EXPECT_EQ(enemy->CurrentHP(), 30);
  // Healing by 100 from 30 would give 130; the maximum of 50 caps it. The enemy is its own source
  // here, which does not block a heal as it blocks damage between enemies.
  EXPECT_FALSE(Hit(*enemy, enemy, 100));  // heals always apply, clamped
  EXPECT_EQ(enemy->CurrentHP(), 50);
}

TEST_F(EntityCombatTest, MissingSourceIsNeitherThePlayerNorAnotherEntity) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  SetStats(*enemy, 50);
  // Without a source the hit does not count as the player's, so the enemy keeps its 50 HP.
  EXPECT_FALSE(Hit(*enemy, nullptr, -10));
  EXPECT_EQ(enemy->CurrentHP(), 50);
  // The player does take damage without a source and enters combat, but is not marked as just
  // damaged. The -500 below then kills from 90 HP.
  EXPECT_FALSE(Hit(*player, nullptr, -10));
  EXPECT_EQ(player->CurrentHP(), 90);
  EXPECT_TRUE(player->isInCombat);
  EXPECT_FALSE(player->GetIsJustDamaged());
  EXPECT_TRUE(Hit(*player, nullptr, -500));
  EXPECT_TRUE(player->IsDeath);
}

TEST_F(EntityCombatTest, CombatEndsOnTheFourthRealTimeTickEvenWhenPaused) {
  for (float dt : kFrameLengths) {
    // SetUp and TearDown run inside the loop so each frame length gets its own world, with no HP,
    // combat state or timers left from the pass before.
    SetUp();
    MakePlayer();
    Enemy* enemy = MakeEntity<Enemy>("enemy");
    // With the time scale at zero, scaled time stands still, so only a countdown on real time can
    // end combat below.
    engine::Time::SetTimeScale(0.0f);
    Hit(*player, enemy, -30);
    // Checked just before and just after the 4 s mark, at 3.9 s and 4.1 s, which leaves room for
    // frames that do not land on it exactly.
    Simulate(3.9f, dt);
    EXPECT_TRUE(player->isInCombat) << dt;
    EXPECT_TRUE(enemy->isInCombat) << dt;
    Simulate(0.2f, dt);
    EXPECT_FALSE(player->isInCombat) << dt;
    EXPECT_FALSE(enemy->isInCombat) << dt;
    // Once time runs again, a single frame brings the first regeneration tick: 70 + 1 = 71.
    engine::Time::SetTimeScale(1.0f);
    Step(dt);
    EXPECT_EQ(player->CurrentHP(), 71) << "regeneration restarts";
    TearDown();
  }
}

TEST_F(EntityCombatTest, AHitDuringTheCountdownResetsIt) {
  for (float dt : kFrameLengths) {
    SetUp();
    MakePlayer();
    Enemy* enemy = MakeEntity<Enemy>("enemy");
    // Hits land at 0, 3, 6 and 9 s and the loop ends at 12 s. A countdown that was not reset would
    // end combat at 4 s, so the check at 6 s would fail.
    for (int i = 0; i < 4; ++i) {
      Hit(*player, enemy, -1);
      Simulate(3.0f, dt);
      EXPECT_TRUE(player->isInCombat) << dt;
    }
    // Last hit 3 s ago; the ticks sit at 1, 2, 3, 4 s after the first hit's
    // grid, so the fourth tick after the last hit is within the next second.
    Simulate(1.05f, dt);
    EXPECT_FALSE(player->isInCombat) << dt;
    TearDown();
  }
}

TEST_F(EntityCombatTest, ARespawnStopsTheRunningCountdown) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  SetStats(*enemy, 50);
  Hit(*enemy, player, -5);
  Simulate(1.5f);
  // Respawning works on a living enemy too, here at 45 of 50 HP, and ends combat together with its
  // countdown.
  enemy->RespawnEntity();
  EXPECT_FALSE(enemy->isInCombat);
  EXPECT_FALSE(enemy->IsCombatCountdownRunning());
  Simulate(1.0f);
  Hit(*enemy, player, -5);  // a new combat at 2.5 s
  Simulate(3.0f);           // the old countdown would have ended it at 4 s
  EXPECT_TRUE(enemy->isInCombat);
  // The second combat began at 2.5 s, so it ends at 6.5 s; this check is at 6.6 s.
  Simulate(1.1f);
  EXPECT_FALSE(enemy->isInCombat);
}

TEST_F(EntityCombatTest, KillByThePlayerGivesRewardsOnce) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  SetStats(*enemy, 20);
  enemy->entityExpMin = 5;
  enemy->entityExpMax = 10;
  // Equal bounds fix the gold at 3. Experience may be anything from 5 to 10, so it is checked as a
  // range; that is below the 86 needed for level 2, so no level-up uses it up.
  enemy->entityGoldMin = enemy->entityGoldMax = 3;
  lock->soft_targeted_entity = enemy;
  // 20 HP fall in two hits of 10. Only the second reports a kill, and the third, on the corpse,
  // must not add rewards again.
  EXPECT_FALSE(Hit(*enemy, player, -10));
  EXPECT_TRUE(Hit(*enemy, player, -10));
  EXPECT_FALSE(Hit(*enemy, player, -10)) << "a corpse is not killed again";
  EXPECT_EQ(enemy->CurrentHP(), 0);
  EXPECT_GE(player->ExpCurrent(), 5);
  EXPECT_LE(player->ExpCurrent(), 10);
  EXPECT_EQ(wallet->current_gold, 3);
  EXPECT_EQ(wallet->reasons, (std::vector<game::GoldChangeReason>{game::GoldChangeReason::kill_enemy}));
  EXPECT_EQ(quests->kills, (std::vector<std::string>{"enemy_name"}));
  // The lock lets go of an entity that dies while it is the soft target.
  EXPECT_FALSE(lock->soft_targeted_entity);
}

TEST_F(EntityCombatTest, DeathByWaterGivesNothing) {
  for (float dt : kFrameLengths) {
    SetUp();
    MakePlayer();
    player->IsFruitEater = true;
    player->InWater = true;
    // Set directly so that three ticks are enough to die: 3 to 2 at once, 1 after 0.5 s and 0
    // after 1 s. The simulated times run 0.01 s past each tick.
    player->_currentHP = 3;
    player->StartWaterDamage();  // first tick at once
    EXPECT_EQ(player->CurrentHP(), 2);
    Simulate(0.51f, dt);
    EXPECT_EQ(player->CurrentHP(), 1) << dt;
    Simulate(0.5f, dt);
    EXPECT_EQ(player->CurrentHP(), 0) << dt;
    EXPECT_TRUE(player->IsDeath);
    EXPECT_EQ(player->ExpCurrent(), 0);
    EXPECT_TRUE(quests->kills.empty());
    TearDown();
  }
}

TEST_F(EntityCombatTest, LeavingWaterStopsTheLoss) {
  MakePlayer();
  player->IsFruitEater = true;
  player->StartWaterDamage();
  // Ticks at 0, 0.5 and 1 s take three points: 100 - 3 = 97. After the stop, the ticks due at 1.5
  // and 2 s must not come.
  Simulate(1.01f);
  EXPECT_EQ(player->CurrentHP(), 97);
  player->StopWaterDamage();
  EXPECT_FALSE(player->IsWaterDamageRunning());
  Simulate(1.0f);
  EXPECT_EQ(player->CurrentHP(), 97);
}

// The time in back includes the 1.5 s before the body is hidden, so 6.5 means 5 s out of sight and
// 61.5 means 60 s.
struct RespawnCase {
  bool boss;
  bool dungeon;
  float back;  // seconds after death, 0 for never
};

TEST_F(EntityCombatTest, HideAndRespawnDelays) {
  for (RespawnCase c :
       {RespawnCase{false, false, 6.5f}, RespawnCase{true, false, 61.5f}, RespawnCase{false, true, 0}}) {
    SetUp();
    MakePlayer();
    // The spawner sits on its own object, which stays active while the enemy's object is switched
    // off.
    engine::GameObject* spawnerObject = Make("spawner");
    auto* spawner = spawnerObject->AddComponent<game::EnemySpawner>();
    Enemy* enemy = MakeEntity<Enemy>("enemy");
    spawner->enemies.push_back(enemy);
    enemy->enemySpawner = spawner;
    enemy->IsBoss = c.boss;
    enemy->isDungeonEnemy = c.dungeon;
    SetStats(*enemy, 20);
    Hit(*enemy, player, -20);
    // The body is still there at 1.48 s and gone at 1.52 s, which places the hiding at 1.5 s.
    Simulate(1.48f);
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
    Simulate(0.04f);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    if (c.back == 0) {
      // 70 s is longer than even the boss's 61.5 s, so a dungeon enemy still hidden by then is not
      // merely late. Frames of 0.1 s keep this to about 700 steps.
      Simulate(70.0f, 0.1f);
      EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    } else {
      // 1.52 s have already passed. For 6.5 this runs 4.94 s more, to 6.46 s, still hidden; the
      // 0.08 s below reach 6.54 s, when the enemy must be back with full HP.
      Simulate(c.back - 1.52f - 0.04f);
      EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << c.back;
      Simulate(0.08f);
      ASSERT_TRUE(enemy->GetGameObject().ActiveSelf()) << c.back;
      EXPECT_FALSE(enemy->IsDeath);
      EXPECT_EQ(enemy->CurrentHP(), 20);
      EXPECT_FALSE(enemy->isInCombat);
    }
    TearDown();
  }
}

TEST_F(EntityCombatTest, PlayerHidesOnlyItsModelAfterPointEightSeconds) {
  MakePlayer();
  // In a dungeon nothing brings the player back on its own: the respawn here is by hand.
  player->PlayerEnterDungeon();
  // The model is a child object, so it can be switched off while the player's own object stays
  // active.
  engine::GameObject* model = Make("model", &player->GetGameObject());
  player->Entity_modelObject = model;
  Hit(*player, nullptr, -1000);
  Simulate(0.78f);
  EXPECT_TRUE(model->ActiveSelf());
  Simulate(0.04f);
  EXPECT_FALSE(model->ActiveSelf());
  EXPECT_TRUE(player->GetGameObject().ActiveSelf());
  player->_defense_ac_modify = 0;
  // An extra 50 maximum HP leaves room above the base of 100; without it, the 101 and 104 expected
  // below could not be reached.
  player->entityCurrentMaxHP_ac_modify = 50;
  player->RespawnEntity();
  EXPECT_TRUE(model->ActiveSelf());
  // The base maximum plus the regeneration tick that runs at once; the rest follows.
  EXPECT_EQ(player->CurrentHP(), 101);
  // Three more ticks of 1 HP fall within this second: 101 + 3 = 104.
  Simulate(1.0f);
  EXPECT_EQ(player->CurrentHP(), 104);
}

TEST_F(EntityCombatTest, StunListKeepsDuplicates) {
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  enemy->ApplyEffect(game::HumanStatus::Stunt);
  enemy->ApplyEffect(game::HumanStatus::Stunt);
  // Clearing removes one of the two entries but already turns IsStunt off, so the flag does not
  // follow the length of the list. ClearAllEffect then empties both remaining entries.
  enemy->ClearEffect(game::HumanStatus::Stunt);
  EXPECT_EQ(enemy->status_effects.size(), 1u);
  EXPECT_FALSE(enemy->IsStunt);
  enemy->ApplyEffect(game::HumanStatus::Stunt);
  enemy->ClearAllEffect();
  EXPECT_TRUE(enemy->status_effects.empty());
  EXPECT_FALSE(enemy->IsStunt);
}

TEST_F(EntityCombatTest, HealFifteenSecondsAfterPatrolUnlessHit) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  SetStats(*enemy, 100);
  Hit(*enemy, player, -60);
  Simulate(4.1f);  // out of combat; stop regeneration to see the heal alone
  enemy->StopRestore();
  // Read and not computed, because regeneration may already have added to the 40 HP between the
  // end of combat and the stop.
  const int hurt = enemy->CurrentHP();
  ASSERT_LT(hurt, 100);
  enemy->BackToPatrol(*enemy);
  // 14.9 s after going back to patrol nothing has changed; at 15.1 s the enemy is at its full 100.
  Simulate(14.9f);
  EXPECT_EQ(enemy->CurrentHP(), hurt);
  Simulate(0.2f);
  EXPECT_EQ(enemy->CurrentHP(), 100);

  Hit(*enemy, player, -60);
  enemy->BackToPatrol(*enemy);
  Simulate(1.0f);
  // Even 1 point of damage cancels the pending heal.
  Hit(*enemy, player, -1);
  EXPECT_FALSE(enemy->IsHealAfterPatrolPending());
}

// Knock-back on an entity moved by a capsule controller: positions after the
// motion, at two frame lengths.
class KnockbackTest : public EntityCombatTest {
 protected:
  // The entity is created without its first frame so the controller is in place when that frame
  // runs. A minimum move distance of zero keeps very small moves from being dropped, which would
  // shorten the measured paths.
  Enemy* MakeMovable() {
    Enemy* enemy = MakeEntity<Enemy>("enemy", false);
    enemy->characterController = enemy->GetGameObject().AddComponent<engine::CharacterController>();
    enemy->GetGameObject().GetComponent<engine::CharacterController>()->SetMinMoveDistance(0.0f);
    Step();
    return enemy;
  }
};

TEST_F(KnockbackTest, SlideAlongXEndsAtTheSameSpot) {
  std::vector<engine::Vector3> ends;
  for (float dt : kFrameLengths) {
    SetUp();
    Enemy* enemy = MakeMovable();
    const engine::Vector3 start = enemy->GetTransform().GetPosition();
    enemy->DoKnockback(true, {1, 0, 0}, 10.0f, false, false, MyForceMode::OldForce);
    // The falling flag is still off right after the call and comes on with the next frame.
    EXPECT_FALSE(enemy->IsEntityStartFallingAfterForceImpact);
    Step(dt);
    EXPECT_TRUE(enemy->IsEntityStartFallingAfterForceImpact);
    Simulate(1.0f, dt);
    ends.push_back(enemy->GetTransform().GetPosition() - start);
    TearDown();
  }
  // impact (1, 0.1, 0) slides until its length is 0.2: (impact - end) / 5.
  const float length = std::sqrt(1.01f);
  // An impact that decays at a rate of 5 per second covers the impact it loses divided by 5. The
  // length is about 1.005, so share is (1 - 0.199) / 5, about 0.160; y gets a tenth of that, about
  // 0.016.
  const float share = (1.0f - 0.2f / length) / 5.0f;
  EXPECT_NEAR(ends[0].x, share, 1e-4f);
  EXPECT_NEAR(ends[0].y, 0.1f * share, 1e-4f);
  EXPECT_NEAR(ends[0].x, ends[1].x, 1e-5f);
}

TEST_F(KnockbackTest, NoForceEndsAtOnceAndNothingPushesDown) {
  Enemy* enemy = MakeMovable();
  // Zero force ends the knock-back inside the call itself: the flag is checked before any frame
  // runs.
  enemy->DamageBounce(MyForceMode::OldForce, {1, 0, 0}, 0.0f, false, false);
  EXPECT_TRUE(enemy->IsEntityStartFallingAfterForceImpact);

  const engine::Vector3 start = enemy->GetTransform().GetPosition();
  // Pushed straight down, the enemy still ends higher than it started.
  enemy->DamageBounce(MyForceMode::OldForce, {0, -1, 0}, 10.0f, false, false);
  Simulate(1.0f);
  EXPECT_GT(enemy->GetTransform().GetPosition().y, start.y);

  enemy->isAntiKnockback = true;
  const engine::Vector3 held = enemy->GetTransform().GetPosition();
  enemy->DoKnockback(true, {1, 0, 0}, 50.0f, false, false, MyForceMode::OldForce);
  Simulate(1.0f);
  // Compared without tolerance: with isAntiKnockback set, a force of 50 must not move the enemy at
  // all.
  EXPECT_EQ(enemy->GetTransform().GetPosition(), held);
}

TEST_F(KnockbackTest, ImpulsePushesForPointTwoSecondsAtAnyFrameLength) {
  std::vector<float> ends;
  for (float dt : kFrameLengths) {
    SetUp();
    Enemy* enemy = MakeMovable();
    const engine::Vector3 start = enemy->GetTransform().GetPosition();
    // Plus-up: (d + up) × force / mass = (1, 1, 0) × 2 / 10.
    enemy->DoKnockback(false, {1, 0, 0}, 2.0f, false, true, MyForceMode::OldImpulse);
    Simulate(1.0f, dt);
    ends.push_back(enemy->GetTransform().GetPosition().x - start.x);
    EXPECT_TRUE(enemy->IsEntityStartFallingAfterForceImpact);
    TearDown();
  }
  // 0.2 for each of 12 frames gives 2.4. At 1/30 s there are only 6 frames, so each must count
  // double, 6 × 0.4, to reach the same spot.
  EXPECT_NEAR(ends[0], 0.2f * 12.0f, 1e-4f);  // per frame of 1/60 s for 0.2 s
  EXPECT_NEAR(ends[0], ends[1], 1e-4f);
}

TEST_F(KnockbackTest, ArcFollowsTheBallisticPathAtAnyFrameLength) {
  std::vector<engine::Vector3> at;
  for (float dt : kFrameLengths) {
    SetUp();
    Enemy* enemy = MakeMovable();
    const engine::Vector3 start = enemy->GetTransform().GetPosition();
    // Only up: up × force / mass = (0, 3, 0); gravity (0, -15, 0) without a move behaviour.
    enemy->DoKnockback(false, {1, 0, 0}, 30.0f, true, false, MyForceMode::ParabolForce);
    Simulate(0.2f, dt);
    at.push_back(enemy->GetTransform().GetPosition() - start);
    TearDown();
  }
  // Start speed times t less half of gravity times t squared: 0.6 - 0.3 = 0.3. Lowering the speed
  // once per frame and then moving would fall short by 0.05 at 1/30 s and 0.025 at 1/60 s, so the
  // frame-length check below would fail.
  EXPECT_NEAR(at[0].y, 3.0f * 0.2f - 7.5f * 0.04f, 1e-3f);
  EXPECT_NEAR(at[0].y, at[1].y, 1e-4f);
  // The sideways direction passed in is ignored when only the upward push is asked for.
  EXPECT_NEAR(at[0].x, 0.0f, 1e-5f);
}

TEST_F(EntityCombatTest, KillEventCarriesTheHit) {
  MakePlayer();
  Enemy* enemy = MakeEntity<Enemy>("enemy");
  // The test owns the channel and the skill definition. Both are declared before the event is
  // raised and outlive it, and the listener writes into got by reference.
  auto channel = std::make_unique<game::GameEventBaseOf<game::EventDataCombatSkill>>();
  enemy->combat_skill_event = channel.get();
  game::EventDataCombatSkill got;
  channel->AddListener(
      game::Callback<game::EventDataCombatSkill>([&](const game::EventDataCombatSkill& e) { got = e; }));
  auto skillDefinition = std::make_unique<game::SO_PracticeSkill>();
  skillDefinition->SetName("S_Cutlass_SO_NormalAttack");
  auto* skill = player->GetGameObject().AddComponent<game::SBOP_PracticeSkill>();
  skill->shared_skill_base = skillDefinition.get();
  // Raised directly and not through a hit, so only the contents of the event are tested. The
  // damage keeps its negative sign, and type is the name of the skill definition.
  enemy->RaiseEventCombat(skill, player, -25);
  EXPECT_EQ(got.damage_amount, -25);
  EXPECT_EQ(got.source, "player");
  EXPECT_EQ(got.destination, "enemy");
  EXPECT_EQ(got.level, 1);
  EXPECT_EQ(got.type, "S_Cutlass_SO_NormalAttack");
}

}  // namespace
