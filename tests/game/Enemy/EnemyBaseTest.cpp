// The island enemy: wiring by child order, the bar shown when hit, death's
// steps, respawn (bosses come back with every skill ready), stats and the
// rewards of a kill, holding and putting away the weapon.

#include "EnemyTestFixture.h"

#include "Human/CharacterControllerScriptBase.h"
#include "Weapons/WeaponBase.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// Each test builds an enemy with the inherited fixture's helpers, drives it through public calls
// such as SetEnemyStat, HoldWeapon or a kill by the player, then reads its fields, behaviour tree,
// weapon and log. Kills start from HP: SetStats or SetEnemyStat has to run before the blow, and
// rewards can only be checked once MakePlayer has run. Sounds are heard only after a spawner
// exists and MakeSounds was given it. Tests with several frame lengths or names rebuild the
// fixture for each case, so nothing carries over between them.
class EnemyBaseTest : public EnemyFixture {};

// The order of the children is the contract here: 0 is the head point, 1 the health bar, 2 the
// weapon and 3 the model. Reordering them on an enemy breaks its wiring even though every
// component is still there.
TEST_F(EnemyBaseTest, StartWiresTheEnemyByChildOrder) {
  auto* enemy = MakeEnemy("jungle");
  engine::Transform& t = enemy->GetTransform();
  EXPECT_FALSE(enemy->IsPlayer);
  EXPECT_EQ(enemy->fixed_head_pos.Get(), t.GetChild(0)->GetGameObject().GetComponent<FixedHeadPos>());
  EXPECT_EQ(enemy->_healthBar.Get(), t.GetChild(1)->GetGameObject().GetComponent<HealthBar>());
  EXPECT_EQ(enemy->weapon_object.Get(), t.GetChild(2)->GetGameObject().GetComponent<WeaponObjectPart>());
  EXPECT_EQ(enemy->Entity_modelObject.Get(), &t.GetChild(3)->GetGameObject());
  EXPECT_EQ(enemy->enemySkillPool.Get(), enemy->GetGameObject().GetComponent<EnemySkillPool>());
  ASSERT_TRUE(enemy->behaviorTree);
  EXPECT_TRUE(enemy->behaviorTree->resetValuesOnRestart);
  EXPECT_EQ(enemy->level_require, 1);
  EXPECT_EQ(enemy->_healthBar->level_text->GetText(), "1");
  EXPECT_FALSE(enemy->_healthBar->GetGameObject().ActiveSelf()) << "the bar waits for the first hit";

  MakePlayer();
  SetStats(*enemy, 100);
  // Ten of 100 HP hurts without killing, so the bar and the flag seen below come from the hit and
  // not from death.
  enemy->ChangeCurrentHP(player, -10, false, DamageSide::Left, kZero, 10.0f);
  EXPECT_TRUE(enemy->_healthBar->GetGameObject().ActiveSelf());
  EXPECT_TRUE(enemy->isJustDamaged);
}

TEST_F(EnemyBaseTest, AnEnemyWithoutItsChildrenSaysWhichAndStillStarts) {
  engine::LogCapture capture;
  engine::GameObject* go = Make("bare");
  // The component goes onto a bare object instead of through MakeEnemy, so there are no children
  // to find. Missing parts are reported by the same zero-based index GetChild uses, and the first
  // frame must still complete.
  auto* enemy = go->AddComponent<enemy_jungle_0001>();
  Step();
  EXPECT_TRUE(enemy->HasRunFirstFrame());
  EXPECT_TRUE(capture.Contains("child 1 carries no HealthBar"));
  EXPECT_TRUE(capture.Contains("child 2 carries no WeaponObjectPart"));
  enemy->HoldWeapon();
  // With no weapon wired, this leaves the held weapon null. Both calls around it have to cope with
  // that null.
  enemy->Entity_weaponHolding = enemy->weapon_object;
  enemy->UnholdWeapon();
  EXPECT_FALSE(enemy->Entity_weaponHolding);
}

TEST_F(EnemyBaseTest, DeathCancelsTheSkillResetsWanderStopsTheTreeAndPlaysTheNamedSound) {
  struct Case {
    std::string name;
    bool dungeon;
    std::string clip;
  };
  // The clip follows Entity_Name, since the object is called "enemy" in every case. The second
  // Monkey differs only in being a dungeon enemy: it makes the same sound but keeps its wander
  // state and its weapon.
  for (const Case& c :
       {Case{"Monkey", false, "monkey_die"}, Case{"Gorila", false, "big_monkey_die"}, Case{"Kinger", false, "king_die"},
        Case{"Pirate", false, "human_die"}, Case{"Monkey", true, "monkey_die"}}) {
    SCOPED_TRACE(c.name + (c.dungeon ? " (dungeon)" : ""));
    // SetUp and TearDown are called by hand around each case, in addition to the pair the test
    // framework runs, so the list of started sounds begins afresh and can be compared as a whole.
    SetUp();
    MakePlayer();
    auto* enemy = MakeEnemy("enemy");
    enemy->Entity_Name = c.name;
    enemy->isDungeonEnemy = c.dungeon;
    SetStats(*enemy, 30);
    EnemySpawner* spawner = MakeSpawner({enemy}, {Vector3{0, 0, 0}});
    MakeSounds(*spawner);
    ASSERT_TRUE(enemy->behaviorTree->IsRunning());
    // Wander, the damaged flag and the held weapon are all set before the kill, so that a cleared
    // value afterwards can only come from the death steps.
    enemy->behaviorTree->SetVariableValue<bool>("Wander", true);
    enemy->isJustDamaged = true;
    enemy->HoldWeapon();
    SkillBaseObjectPart* attack = Weapon(*enemy).Weapon_Skill_SKOP_List[0].Get();
    ASSERT_NE(attack, nullptr);
    enemy->StartCoroutine(attack->shared_skill_base->UseSkill(attack, true, false, nullptr));
    Step();
    // These two checks prove the skill is really under way. Without them, isSkillEnd being true
    // after the kill could mean that it had never started.
    ASSERT_EQ(enemy->Entity_SBOP_Playing.Get(), attack);
    ASSERT_FALSE(attack->isSkillEnd);

    KillByPlayer(*enemy);
    EXPECT_TRUE(enemy->IsDeath);
    EXPECT_TRUE(attack->isSkillEnd) << "the playing skill is cancelled";
    EXPECT_FALSE(enemy->behaviorTree->IsRunning());
    const bool wander = enemy->behaviorTree->GetVariable<bool>("Wander")->value;
    // The value set above was true, so it stays true for a dungeon enemy and turns false for an
    // island one. That makes the expected value equal to the dungeon flag itself, here and for the
    // damaged flag.
    EXPECT_EQ(wander, c.dungeon) << "only island enemies stop wandering";
    EXPECT_EQ(enemy->isJustDamaged, c.dungeon);
    EXPECT_EQ(enemy->Entity_weaponHolding.Get() == nullptr, !c.dungeon);
    EXPECT_EQ(Started(), std::vector<std::string>{c.clip});
    TearDown();
  }
}

TEST_F(EnemyBaseTest, ADeadEnemyDiesOnlyOnce) {
  MakePlayer();
  auto* enemy = MakeEnemy("enemy");
  SetStats(*enemy, 30);
  EnemySpawner* spawner = MakeSpawner({enemy}, {Vector3{0, 0, 0}});
  MakeSounds(*spawner);
  KillByPlayer(*enemy);
  // A direct call skips the HP path, so the guard against a second death has to sit in the death
  // itself. A repeat would show up as a second started sound.
  enemy->EntityDeath(player);
  EXPECT_EQ(Started().size(), 1u);
}

TEST_F(EnemyBaseTest, RespawnDelaysAndCooldownsAtAnyFrameLength) {
  struct Case {
    bool boss;
    bool dungeon;
    float dt;
  };
  for (const Case& c : {Case{false, false, 1 / 60.0f}, Case{false, false, 1 / 30.0f}, Case{true, false, 1 / 60.0f},
                        Case{true, false, 0.1f}, Case{false, true, 1 / 30.0f}}) {
    SCOPED_TRACE(testing::Message() << "boss " << c.boss << " dungeon " << c.dungeon << " dt " << c.dt);
    SetUp();
    MakePlayer();
    auto* enemy = MakeEnemy("enemy");
    enemy->IsBoss = c.boss;
    enemy->isDungeonEnemy = c.dungeon;
    SetStats(*enemy, 40);
    MakeSpawner({enemy}, {Vector3{3, 0, 4}});
    // The enemy dies away from its spawn point, so finding it at (3, 0, 4) later proves that
    // respawning moved it.
    enemy->GetTransform().SetPosition(Vector3{20, 0, 20});
    SkillBaseObjectPart* attack = Weapon(*enemy).Weapon_Skill_SKOP_List[0].Get();
    ASSERT_NE(attack, nullptr);
    attack->cooldown_timer = 500.0f;  // far beyond the wait, so only a reset clears it
    // The collider flag and the agent are put in the wrong state on purpose, because respawning
    // has to restore both.
    enemy->IsNocolliderWithSkill = true;
    enemy->Entity_navmeshAgent->SetEnabled(false);
    KillByPlayer(*enemy);

    // Hidden after 1.5 s, then 5 s (60 s for a boss) in the spawner.
    const float back = 1.5f + (c.boss ? 60.0f : 5.0f);
    // The check brackets the moment of return. For an ordinary enemy back is 6.5 s, so it must be
    // hidden at about 6.35 s and active at about 6.65 s; for a boss the same pair falls at 61.35 s
    // and 61.65 s.
    Simulate(back - 0.15f, c.dt);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    Simulate(0.3f, c.dt);
    if (c.dungeon) {
      // Two more minutes is twice the longest respawn delay, so a dungeon enemy treated as either
      // other kind would have shown up by now. The coarse step only keeps the run short.
      Simulate(120.0f, 0.1f);
      EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << "dungeon enemies are never respawned";
      // The continue skips the TearDown at the end of the loop, so this branch needs its own.
      TearDown();
      continue;
    }
    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy->IsDeath);
    EXPECT_EQ(enemy->CurrentHP(), 40);
    EXPECT_EQ(enemy->GetTransform().GetPosition(), (Vector3{3, 0, 4}));
    EXPECT_FALSE(enemy->IsNocolliderWithSkill);
    EXPECT_TRUE(enemy->Entity_navmeshAgent->IsEnabled());
    EXPECT_TRUE(enemy->behaviorTree->IsRunning()) << "the tree starts again with its object";
    EXPECT_FALSE(enemy->behaviorTree->GetVariable<bool>("Wander")->value);
    if (c.boss) {
      EXPECT_EQ(attack->cooldown_timer, 0.0f) << "a boss comes back with every skill ready";
    } else {
      // The bound is below the 500 set earlier to leave room for the timer to run down during the
      // wait.
      EXPECT_GT(attack->cooldown_timer, 400.0f) << "an ordinary enemy's respawn leaves its cooldowns";
    }
    TearDown();
  }
}

TEST_F(EnemyBaseTest, SetEnemyStatFillsHpRewardsDamageAndAttackTimes) {
  auto* enemy = MakeEnemy("enemy");
  SetStats(*enemy, 500);
  // Current HP is lowered first to show that new stats fill it to the new maximum, 300, instead of
  // keeping the 120.
  enemy->_currentHP = 120;  // hurt before
  enemy->SetEnemyStat(300, 17, 2.0f, 10, 20, 3, 7);
  EXPECT_EQ(enemy->MaxHP(), 300);
  EXPECT_EQ(enemy->CurrentHP(), 300);
  EXPECT_EQ(enemy->entityExpMin, 10);
  EXPECT_EQ(enemy->entityExpMax, 20);
  EXPECT_EQ(enemy->entityGoldMin, 3);
  EXPECT_EQ(enemy->entityGoldMax, 7);
  EXPECT_EQ(enemy->Entity_weaponHolding.Get(), enemy->weapon_object.Get());
  EXPECT_EQ(Weapon(*enemy).weaponCurrentDamage, 17);
  const SkillBase& normal = *Weapon(*enemy).Weapon_Skill_SO_List[0];
  // The attack time is one divided by the attack speed: 1 / 2.0 gives 0.5 s.
  EXPECT_FLOAT_EQ(normal.animation_fullEnd_time, 0.5f);
  EXPECT_FLOAT_EQ(normal.animation_end_time, 0.5f);
  enemy->SetEnemyStat(300, 17, 0.5f, 10, 20, 3, 7);
  // The time comes from the speed alone, not from the time set before: 1 / 0.5 is 2.0 s, whereas
  // dividing the earlier 0.5 s by 0.5 would give 1.0. The reference still points at the same skill
  // object, so the change has to be made in place.
  EXPECT_FLOAT_EQ(normal.animation_fullEnd_time, 2.0f);
  EXPECT_FLOAT_EQ(normal.animation_end_time, 2.0f);
}

TEST_F(EnemyBaseTest, AnAttackSpeedOfZeroOrLessIsRefusedAndTheDesignedTimesStay) {
  auto* enemy = MakeEnemy("enemy");
  const SkillBase& normal = *Weapon(*enemy).Weapon_Skill_SO_List[0];
  const float end = normal.animation_end_time, fullEnd = normal.animation_fullEnd_time;
  // NaN is listed because it compares false with everything: a test for "speed <= 0" would let it
  // through, while "not above 0" refuses it.
  for (float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(speed);
    engine::LogCapture capture;
    enemy->SetEnemyStat(80, 9, speed, 1, 2, 3, 4);
    EXPECT_TRUE(capture.Contains("is not above 0"));
    EXPECT_EQ(normal.animation_end_time, end);
    EXPECT_EQ(normal.animation_fullEnd_time, fullEnd);
    EXPECT_EQ(enemy->CurrentHP(), 80) << "the other stats still land";
    EXPECT_EQ(Weapon(*enemy).weaponCurrentDamage, 9);
  }
}

// A broken stat row must not make an enemy that cannot die (no HP from the
// start, so no hit ever kills it), heal the player with its blows or take
// gold from the wallet on a kill: each such value is refused by name.
TEST_F(EnemyBaseTest, StatsThatWouldBreakTheEnemyAreRefusedAndTheRestLand) {
  struct Case {
    const char* name;
    int hp, damage, exp_min, exp_max, gold_min, gold_max;
    const char* warning;
    // Refused HP or damage keeps the value from before the call, 500 or 17. Ranges are repaired
    // instead: a negative end becomes 0, so -3..2 turns into 0..2, and an upside-down range raises
    // its maximum to its minimum, so 7..3 turns into 7..7.
    int wantHp, wantDamage, wantExpMin, wantExpMax, wantGoldMin, wantGoldMax;
  } cases[] = {
      {"no HP", 0, 9, 1, 2, 3, 4, "max HP 0 is not above 0", 500, 9, 1, 2, 3, 4},
      {"negative HP", -40, 9, 1, 2, 3, 4, "max HP -40 is not above 0", 500, 9, 1, 2, 3, 4},
      {"negative damage", 80, -9, 1, 2, 3, 4, "damage -9 is below 0", 80, 17, 1, 2, 3, 4},
      {"negative gold", 80, 9, 1, 2, -5, -1, "gold range -5..-1 is below 0", 80, 9, 1, 2, 0, 0},
      {"negative experience", 80, 9, -3, 2, 3, 4, "experience range -3..2 is below 0", 80, 9, 0, 2, 3, 4},
      {"gold upside down", 80, 9, 1, 2, 7, 3, "gold range 7..3 is upside down", 80, 9, 1, 2, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* enemy = MakeEnemy(c.name);
    SetStats(*enemy, 500);
    // 17 appears in no row as a damage to set, so finding it afterwards shows that the old damage
    // was kept.
    Weapon(*enemy).SetEnemyWeaponDamage(17);
    engine::LogCapture capture;
    enemy->SetEnemyStat(c.hp, c.damage, 1.0f, c.exp_min, c.exp_max, c.gold_min, c.gold_max);
    EXPECT_TRUE(capture.Contains(c.warning)) << "the warning names the value";
    EXPECT_TRUE(capture.Contains(std::string(c.name) + ": EnemyBase")) << "and the enemy";
    EXPECT_EQ(enemy->MaxHP(), c.wantHp);
    EXPECT_EQ(enemy->CurrentHP(), c.wantHp);
    EXPECT_FALSE(enemy->IsDeath);
    EXPECT_EQ(Weapon(*enemy).weaponCurrentDamage, c.wantDamage);
    EXPECT_EQ(enemy->entityExpMin, c.wantExpMin);
    EXPECT_EQ(enemy->entityExpMax, c.wantExpMax);
    EXPECT_EQ(enemy->entityGoldMin, c.wantGoldMin);
    EXPECT_EQ(enemy->entityGoldMax, c.wantGoldMax);
  }
}

TEST_F(EnemyBaseTest, APlayerKillGivesTheStatRewardsOnceAndOtherDeathsNothing) {
  MakePlayer();
  auto* enemy = MakeEnemy("enemy");
  // Minimum and maximum are equal, so the reward is exactly 30 experience and 12 gold whatever is
  // rolled within the range.
  enemy->SetEnemyStat(50, 5, 1.0f, 30, 30, 12, 12);
  const int expBefore = player->ExpCurrent();
  KillByPlayer(*enemy);
  KillByPlayer(*enemy);  // the corpse is hit again
  enemy->EntityDeath(player);
  EXPECT_EQ(wallet->current_gold, 12);
  EXPECT_EQ(wallet->reasons, std::vector<GoldChangeReason>{GoldChangeReason::kill_enemy});
  EXPECT_EQ(quests->kills, std::vector<std::string>{"enemy_name"});
  EXPECT_EQ(player->ExpCurrent() - expBefore, 30);

  auto* drowned = MakeEnemy("drowned");
  drowned->SetEnemyStat(5, 5, 1.0f, 30, 30, 12, 12);
  drowned->water_damage = -10;
  // The enemy is passed as its own attacker and loses 10 of 5 HP, so it dies with no player
  // involved. A payout here would bring the wallet to 24.
  drowned->ChangeCurrentHPByWaterDamage(drowned, -10);
  EXPECT_TRUE(drowned->IsDeath);
  EXPECT_EQ(wallet->current_gold, 12) << "only the player's kill pays";
  EXPECT_EQ(quests->kills.size(), 1u);
}

TEST_F(EnemyBaseTest, HoldingSwapsToTheWeaponControllerAndPuttingAwayGoesBack) {
  auto* enemy = MakeEnemy("enemy");
  enemy->normal_AnimatorController =
      engine::AssetDatabase::Current().Find<CharacterControllerScriptBase>("characters/CC_NormalHuman");
  enemy->ChangeEntityAnimatorController(true, nullptr);
  WeaponBase& kind = *Weapon(*enemy).weaponBase;
  enemy->HoldWeapon();
  EXPECT_EQ(enemy->Entity_weaponHolding.Get(), enemy->weapon_object.Get());
  EXPECT_EQ(enemy->animatorController.Get(), kind.unique_animatorController.Get());
  // ResetWander is called in place of UnholdWeapon: it has to put the weapon away too, and bring
  // back the normal animator controller.
  enemy->ResetWander();
  EXPECT_FALSE(enemy->Entity_weaponHolding);
  EXPECT_EQ(enemy->animatorController.Get(), enemy->normal_AnimatorController.Get());
}

TEST_F(EnemyBaseTest, WithoutAMainWeaponHoldingDoesNothingAndPuttingAwayOnlyClears) {
  auto* enemy = MakeEnemy("unarmed", "");
  enemy->Entity_weaponHolding = nullptr;
  enemy->HoldWeapon();
  EXPECT_FALSE(enemy->Entity_weaponHolding);
  auto* other = MakeEnemy("other");
  // Another enemy's weapon gives the field something to lose, since HoldWeapon above left it null
  // and clearing could not be seen.
  enemy->Entity_weaponHolding = other->weapon_object;
  enemy->UnholdWeapon();
  EXPECT_FALSE(enemy->Entity_weaponHolding);
}

}  // namespace
}  // namespace enemytest
