// The damage entry and damage over time: the amount skills pass, the force
// rule, kill experience and the combat event, ticks on their grid, their
// sides and last hit, one routine per attacker and target, and the keys of
// hidden or respawned targets.
#include "EffectTestFixture.h"

#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"

#include <gtest/gtest.h>

using namespace skilltest;
using game::DamageSide;

namespace {

// Calls the two damage assets directly, without hitboxes, and reads the result from a target that
// records every HP change requested of it. One asset deals a single hit; the other deals its first
// tick inside the call and then runs a routine on the target, filed in the target's dictionary
// under the attacker's key. That key decides whether a new routine may start, so the tests check
// it as closely as the hits. Ticks need a skill in use, which the fixture provides.
class DamageModuleTest : public EffectFixture {
 protected:
  game::DamageSkill_SO damage;
  game::DamagePerSecondSkill_SO dot;

  // Starts damage over time with a tick of 0.2 s for a target inside the hitbox. The key defaults
  // to the source's ID; passing another one imitates a second attacker while the source stays the
  // same.
  void Start(JournalSkill* skill, Fighter* source, Target* target, float perTick, bool lastHit = false,
             float lastAmount = 0.0f, const std::string& key = "") {
    dot.DamagePerSecond(skill, &damage, {0, 0, 0}, key.empty() ? source->Entity_Unique_ID : key, true, source, target,
                        {0, 1, 0}, perTick, 0.2f, {0, 0, 1}, skill, -1, {0, 0, 0}, false, -1.0f, lastHit, lastAmount);
  }
};

TEST_F(DamageModuleTest, SkillDamageIsTheTruncatedProductNegated) {
  struct Case {
    float modifier;
    int weapon;
    // The fraction is dropped, not rounded: 1.5 x 25 = 37.5 gives -37, and 0.09 x 10 = 0.9 gives
    // 0, so a weak hit can deal nothing.
    int expected;
  } cases[] = {{1.0f, 25, -25}, {1.5f, 25, -37}, {0.33f, 10, -3}, {2.2f, 7, -15}, {0.0f, 40, 0}, {0.09f, 10, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(game::DamageSkill_SO::SkillDamage(c.modifier, c.weapon), c.expected) << c.modifier << " x " << c.weapon;
  }
}

TEST_F(DamageModuleTest, TheForceIsTheCallersWhenPositiveElseTen) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  // Zero and negative both mean that the caller gives no force, so they become 10, while 4 passes
  // through unchanged.
  const float forces[] = {4.0f, 0.0f, -1.0f};
  const float used[] = {4.0f, 10.0f, 10.0f};
  for (int i = 0; i < 3; ++i) {
    damage.DamageTarget(nullptr, DamageSide::Left, {0, 0, 0}, true, hero, enemy, -5, {0, 0, 1}, true, forces[i]);
    ASSERT_EQ(enemy->calls.size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(enemy->calls.back().force, used[i]);
    EXPECT_TRUE(enemy->calls.back().knockback);
    EXPECT_EQ(enemy->calls.back().side, DamageSide::Left);
  }
  // Three hits of 5 from 1000: the force changes only the push, not the damage.
  EXPECT_EQ(enemy->CurrentHP(), 985);
}

TEST_F(DamageModuleTest, AHitThatLeftTheHitboxChangesNothing) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  // The false after the position says the target is no longer inside. The empty call list shows
  // that the HP change is not even requested, rather than requested with zero.
  damage.DamageTarget(nullptr, DamageSide::Right, {0, 0, 0}, false, hero, enemy, -50, {0, 0, 1}, true, 5.0f);
  EXPECT_TRUE(enemy->calls.empty());
  EXPECT_EQ(enemy->CurrentHP(), 1000);
  // No game manager in this scene: the hit still lands, only without particle.
  damage.DamageTarget(nullptr, DamageSide::Right, {0, 0, 0}, true, hero, enemy, -50, {0, 0, 1}, false, 5.0f);
  EXPECT_EQ(enemy->CurrentHP(), 950);
}

TEST_F(DamageModuleTest, OnlyTheKillGivesExperienceToThePlayersWeaponAndRaisesOneEvent) {
  struct Case {
    const char* name;
    bool playerSource;
    bool weaponHeld;
    size_t gains;
  } cases[] = {
      {"player with weapon", true, true, 1}, {"player bare-handed", true, false, 0}, {"other entity", false, true, 0}};
  for (const Case& c : cases) {
    // Each case gets a fresh world. GoogleTest also runs SetUp and TearDown around the whole test,
    // so the fixture has to tolerate both being called again.
    SetUp();
    Fighter* source = MakeFighter("attacker", c.playerSource);
    // A non-player attacker may only harm the player.
    Target* victim = MakeTarget("victim", !c.playerSource, 30);
    victim->entityExpMin = 3;
    victim->entityExpMax = 4;
    auto* weapon = Make("weapon")->AddComponent<ExpWeapon>();
    if (c.weaponHeld) source->Entity_weaponHolding = weapon;
    // The victim keeps only a raw pointer to this channel, which therefore has to live through all
    // three hits. It is destroyed at the end of the pass, after TearDown.
    auto channel = std::make_unique<game::GameEventBaseOf<game::EventDataCombatSkill>>();
    victim->combat_skill_event = channel.get();
    std::vector<game::EventDataCombatSkill> events;
    channel->AddListener(
        game::Callback<game::EventDataCombatSkill>([&](const game::EventDataCombatSkill& e) { events.push_back(e); }));
    JournalDef* d = MakeDefinition("S_Test_Strike");
    JournalSkill* skill = MakeSkill(*source, *d, "strike");

    // 30 HP minus 20 leaves 10, so this hit does not kill and the next one does.
    damage.DamageTarget(skill, DamageSide::Right, {0, 0, 0}, true, source, victim, -20, {0, 0, 1}, false, -1.0f);
    EXPECT_TRUE(events.empty()) << c.name << ": a hit that does not kill raises nothing";
    EXPECT_TRUE(weapon->gains.empty()) << c.name;
    damage.DamageTarget(skill, DamageSide::Right, {0, 0, 0}, true, source, victim, -20, {0, 0, 1}, false, -1.0f);
    ASSERT_EQ(events.size(), 1u) << c.name;
    // The event reports the amount of the blow, -20, and not the 10 HP the victim had left.
    EXPECT_EQ(events[0].damage_amount, -20) << c.name;
    EXPECT_EQ(events[0].type, "S_Test_Strike") << c.name;
    EXPECT_EQ(events[0].source, "attacker") << c.name;
    ASSERT_EQ(weapon->gains.size(), c.gains) << c.name;
    if (c.gains) {
      // Both limits are valid results, so the amount is checked as a range here; the next test
      // shows that each end is really reached.
      EXPECT_GE(weapon->gains[0], 3);
      EXPECT_LE(weapon->gains[0], 4);
    }
    // A hit on the corpse is not a second kill.
    damage.DamageTarget(skill, DamageSide::Right, {0, 0, 0}, true, source, victim, -20, {0, 0, 1}, false, -1.0f);
    EXPECT_EQ(events.size(), 1u) << c.name;
    TearDown();
  }
}

TEST_F(DamageModuleTest, ExperienceReachesBothEndsOfTheRange) {
  Fighter* hero = MakeFighter("hero", true);
  auto* weapon = Make("weapon")->AddComponent<ExpWeapon>();
  hero->Entity_weaponHolding = weapon;
  bool sawMin = false, sawMax = false;
  // The gain is random, so fresh victims with 1 HP are killed until both 5 and 6 have been seen.
  // The limit of 200 makes a range that misses one end fail instead of looping forever.
  for (int i = 0; i < 200 && !(sawMin && sawMax); ++i) {
    Target* victim = MakeTarget("victim" + std::to_string(i), false, 1);
    victim->entityExpMin = 5;
    victim->entityExpMax = 6;
    damage.DamageTarget(nullptr, DamageSide::Right, {0, 0, 0}, true, hero, victim, -1, {0, 0, 1}, false, -1.0f);
    // Reading the last gain relies on every kill having added one; a kill without experience would
    // leave the list empty on the first pass.
    sawMin |= weapon->gains.back() == 5;
    sawMax |= weapon->gains.back() == 6;
  }
  EXPECT_TRUE(sawMin && sawMax);
}

// Ticks every 0.2 s from the hit, whatever the frame length.
TEST_F(DamageModuleTest, DamageOverTimeTicksOnItsGridAtEveryFrameLength) {
  struct Case {
    float perTick;
    // Truncation applies to each tick of -5.7, giving -5 every time. Eight ticks of -0.4 add up to
    // -3.2 and land as three hits of -1; truncating each of them alone would deal nothing at all.
    std::vector<int> hits;  // after 1.5 s: ticks at 0, 0.2, ... 1.4 (8 of them)
  } cases[] = {{-5.7f, {-5, -5, -5, -5, -5, -5, -5, -5}},
               // -0.4 deals -1 on the 2nd, 5th and 8th tick.
               {-0.4f, {-1, -1, -1}},
               {0.0f, {}}};
  for (const Case& c : cases) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
      SetUp();
      Fighter* hero = MakeFighter("hero", true);
      Target* enemy = MakeTarget("enemy", false);
      JournalSkill* skill = LiveSkill(*hero);
      Start(skill, hero, enemy, c.perTick);
      // Only this case has a hit at time 0: -0.4 first deals damage on its second tick, and 0
      // never does. Comparing floats exactly works because both sides are the same literal.
      if (c.perTick == -5.7f) {
        EXPECT_EQ(enemy->Hits(), std::vector<int>{-5}) << "the first tick lands inside the call";
      }
      // 1.5 s lies between the tick at 1.4 and the one at 1.6, so small rounding in the summed
      // frame times can't add or drop a tick.
      Simulate(1.5f, dt);
      EXPECT_EQ(enemy->Hits(), c.hits) << c.perTick << " at " << dt;
      // The routine stays registered while the ten-second skill runs, even when its ticks deal
      // nothing.
      EXPECT_TRUE(enemy->Entity_routines_dict.contains("hero"));
      TearDown();
    }
  }
}

TEST_F(DamageModuleTest, TicksAlternateSidesAndTheLastHitIsRightWhenTheSkillIsDone) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  JournalSkill* skill = LiveSkill(*hero, 0.5f);  // fully ends 0.5 s in
  Start(skill, hero, enemy, -2.0f, true, -9.8f);
  // Waits for the key to disappear instead of a fixed time, because the routine removes it when it
  // is finished. The limit of 200 frames stops a routine that never ends.
  StepUntil([&] { return !enemy->Entity_routines_dict.contains("hero"); }, 200);
  ASSERT_GE(enemy->calls.size(), 3u);
  // Leaves out the final call, which is the last hit and follows its own rule. Ticks with an even
  // index come from the right, the first one included.
  for (size_t i = 0; i + 1 < enemy->calls.size(); ++i) {
    EXPECT_EQ(enemy->calls[i].hp, -2);
    EXPECT_EQ(enemy->calls[i].side, i % 2 == 0 ? DamageSide::Right : DamageSide::Left) << i;
  }
  EXPECT_EQ(enemy->calls.back().hp, -9) << "the last hit, truncated";
  // The last hit does not continue the alternation; it is from the right whatever side would be
  // next.
  EXPECT_EQ(enemy->calls.back().side, DamageSide::Right);
  EXPECT_FALSE(enemy->Entity_routines_dict.contains("hero"));
}

TEST_F(DamageModuleTest, ASkillAlreadyDoneDealsOnlyTheLastHitAndLeavesNoKey) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  JournalDef* d = MakeDefinition("idle");
  JournalSkill* idle = MakeSkill(*hero, *d, "idle");  // never used: done
  // The done state is checked before the first tick, so -3 never lands. The last hit is dealt
  // inside the call and no routine is registered.
  Start(idle, hero, enemy, -3.0f, true, -7.0f);
  EXPECT_EQ(enemy->Hits(), std::vector<int>{-7});
  EXPECT_TRUE(enemy->Entity_routines_dict.empty());
  // The list still holds only the -7 of the first call, so this one added nothing.
  Start(idle, hero, enemy, -3.0f, false);
  EXPECT_EQ(enemy->Hits(), std::vector<int>{-7}) << "no last hit asked: nothing";
}

TEST_F(DamageModuleTest, OneRoutinePerAttackerAndTarget) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  JournalSkill* skill = LiveSkill(*hero);
  // The key decides, not the source or the amount. The second call repeats the key "hero" and is
  // dropped, so -100 never lands, not even as a first tick. The third has its own key and runs
  // beside the first, although hero is the source of both.
  Start(skill, hero, enemy, -1.0f);
  Start(skill, hero, enemy, -100.0f);  // ignored: the first one runs on
  Start(skill, hero, enemy, -1.0f, false, 0.0f, "second-attacker");
  EXPECT_EQ(enemy->Hits(), (std::vector<int>{-1, -1}));
  EXPECT_EQ(enemy->Entity_routines_dict.size(), 2u);
  // One interval brings one more tick from each of the two routines, so two hits become four.
  Simulate(0.2f);
  EXPECT_EQ(enemy->Hits(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(DamageModuleTest, LeavingTheHitboxStopsThatAttackersRoutine) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  JournalSkill* skill = LiveSkill(*hero);
  Start(skill, hero, enemy, -1.0f);
  Start(skill, hero, enemy, -1.0f, false, 0.0f, "other");
  // The same entry point also stops a routine: false in place of true reports that the target
  // left. Only the given key is removed, and the call itself deals no damage.
  dot.DamagePerSecond(skill, &damage, {}, "hero", false, hero, enemy, {}, -1.0f, 0.2f, {}, skill, -1, {}, false, -1,
                      false, 0);
  EXPECT_FALSE(enemy->Entity_routines_dict.contains("hero"));
  // The routine that is left ticks at 0.2, 0.4 and 0.6 s, three hits on top of the two first
  // ticks.
  Simulate(0.6f);
  EXPECT_EQ(enemy->Hits().size(), 2u + 3u) << "only the other attacker's ticks go on";
  dot.TargetExitCollision(enemy, "nobody");  // unknown keys do nothing
  EXPECT_TRUE(enemy->Entity_routines_dict.contains("other"));
}

TEST_F(DamageModuleTest, ACancelledUseEndsItsDamageOverTime) {
  Fighter* hero = MakeFighter("hero", true);
  Target* enemy = MakeTarget("enemy", false);
  JournalSkill* skill = LiveSkill(*hero);
  Start(skill, hero, enemy, -1.0f, true, -4.0f);
  // Cancelling makes the skill done, and the routine notices that by itself. It then deals the
  // last hit of -4 in place of another -1 and removes its key.
  skill->CancelOrDoneSkill();
  Simulate(0.4f);
  EXPECT_EQ(enemy->Hits(), (std::vector<int>{-1, -4}));
  EXPECT_TRUE(enemy->Entity_routines_dict.empty());
}

// A hidden target's routine is stopped by the engine; its key must not stay
// and refuse that attacker's damage over time for good.
TEST_F(DamageModuleTest, AHiddenOrRespawnedTargetTakesDamageOverTimeAgain) {
  for (bool respawn : {false, true}) {
    SetUp();
    Fighter* hero = MakeFighter("hero", true);
    Target* enemy = MakeTarget("enemy", false);
    JournalSkill* skill = LiveSkill(*hero);
    Start(skill, hero, enemy, -1.0f);
    if (respawn) {
      // Respawning has to clear the dictionary at once, as no frame runs before the check. Hiding
      // gets one frame while the target is off.
      enemy->RespawnEntity();
    } else {
      enemy->GetGameObject().SetActive(false);
      Step();
      enemy->GetGameObject().SetActive(true);
    }
    EXPECT_TRUE(enemy->Entity_routines_dict.empty()) << (respawn ? "respawned" : "hidden");
    enemy->calls.clear();
    // Two intervals pass without a hit. An empty dictionary alone would not prove this, since a
    // routine could go on ticking after its key was removed.
    Simulate(0.4f);
    EXPECT_TRUE(enemy->calls.empty()) << "the old routine is gone";
    // The skill is still in use, so a first tick here shows that the key is accepted again.
    Start(skill, hero, enemy, -1.0f);
    EXPECT_EQ(enemy->Hits(), std::vector<int>{-1}) << (respawn ? "respawned" : "hidden");
    TearDown();
  }
}

}  // namespace
