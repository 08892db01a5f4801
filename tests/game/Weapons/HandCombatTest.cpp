// Bare hands from their content files, held by a fighter with the four HUD
// buttons: the combo's punches, sides, chaining and pause, the punches'
// knock-back, the tackle's wind-up and throw, the smash's late window.
#include "WeaponTestFixture.h"

#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillFirst.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillSecond.h"
#include "Weapons/HandCombat_SO.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skilltest;
using engine::Vector3;
using game::DamageSide;
using game::MyForceMode;

namespace {

// An entity that keeps the knock-backs it is given instead of moving.
class Dummy final : public game::EntityBase {
 public:
  // One recorded DoKnockback call. The direction is copied in, so it stays readable after the call
  // has returned; the only-up flag is not kept because no test here looks at it.
  struct Push {
    bool fromDamage;
    Vector3 direction;
    float force;
    bool plusUp;
    MyForceMode mode;
  };
  // Must be set before the entity starts, since EntityStart copies it into IsPlayer. MakeDummy
  // does so ahead of its Step().
  bool asPlayer = false;
  std::vector<Push> pushes;

  bool IsDeathObject() const override { return false; }
  // Health is fixed at 1000 so that tests can write the expected value as 1000 minus the damage:
  // four punches of 10 leave 960.
  void EntityStart() override {
    IsPlayer = asPlayer;
    entityCurrentMaxHP = 1000;
    _currentHP = 1000;
  }
  // The base version is not called, so a hit target stays exactly where it was put. The four
  // punches of a combo therefore all meet it at the same distance, and directions can be compared
  // with its original position.
  void DoKnockback(bool fromDamage, const Vector3& direction, float force, bool /*isOnlyUpForce*/, bool plusUp,
                   MyForceMode mode) override {
    pushes.push_back({fromDamage, direction, force, plusUp, mode});
  }
};

// Arm builds the fighter and its weapon, SkillOf takes a skill out by slot, and MakeDummy sets up
// something to hit. Combo tests for the player go through the HUD button with PressAndStart; the
// tackle, the smash and the enemy's punch are started directly with Use.
class HandCombatTest : public weapontest::WeaponFixture {
 protected:
  // hud is null for an enemy, which has no buttons.
  struct Armed {
    Fighter* user;
    game::PlayerSkillButtonManager* hud;
    game::WeaponObjectPart* weapon;
  };

  // Looks the kind up in the content database instead of making one with MakeKind, so the numbers
  // checked in these tests are those of the weapon's content file.
  game::HandCombat_SO* Hands() {
    return engine::AssetDatabase::Current().Find<game::HandCombat_SO>("weapons/fighting_0001");
  }

  // A fighter holding bare hands (weapon damage 10): a player with the HUD
  // buttons bound, or an enemy.
  Armed Arm(const std::string& id, bool player) {
    game::HandCombat_SO* hands = Hands();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns something. The same holds in SkillOf.
    EXPECT_NE(hands, nullptr);
    Fighter* user = MakeFighter(id, player);
    game::PlayerSkillButtonManager* hud = player ? MakeHud(*user) : nullptr;
    game::WeaponObjectPart* weapon = MakeWeapon(*user, *hands, player, hud);
    if (player) {
      hands->HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, Buttons(*hud), true, -1.0f);
    } else {
      // An enemy gets no HoldWeapon call here, so its damage is given by hand. Both branches end
      // at 10, the base of every damage figure below: 10 for a punch, 15 for the tackle, 20 for
      // the smash.
      weapon->SetEnemyWeaponDamage(10);
    }
    EXPECT_EQ(weapon->weaponCurrentDamage, 10);
    return {user, hud, weapon};
  }

  template <class Skill>
  Skill* SkillOf(const Armed& armed, int slot) {
    // The slot order is 0 for the combo, 1 for the tackle and 2 for the smash. A slot holding
    // another class gives null, and as the EXPECT does not stop the test, callers assert on the
    // result again.
    auto* skill = dynamic_cast<Skill*>(armed.weapon->Weapon_Skill_SKOP_List[slot].Get());
    EXPECT_NE(skill, nullptr) << "slot " << slot;
    return skill;
  }

  Dummy* MakeDummy(const std::string& id, const Vector3& at, bool player = false) {
    engine::GameObject* go = Make(id);
    go->GetTransform().SetPosition(at);
    auto* dummy = go->AddComponent<Dummy>();
    dummy->asPlayer = player;
    dummy->Entity_Unique_ID = id;
    go->AddComponent<engine::BoxCollider>();
    // The frame comes after the position, the player flag, the id and the collider are all in
    // place, so the dummy starts with them complete.
    Step();
    return dummy;
  }

  // A press of the button; true once the skill's new use has started.
  bool PressAndStart(game::DynamicSkill& button, game::SkillBaseObjectPart& skill) {
    // The use token is compared, not isSkillStart, because a press may cut into the recovery of a
    // punch that still counts as started. Only a changed token proves that this press began a new
    // use; it gets 3 frames to do so.
    const game::SkillUseToken before = skill.CurrentUse();
    Press(button);
    return StepUntil([&] { return skill.CurrentUse() != before; }, 3) > 0;
  }
};

TEST_F(HandCombatTest, FourPressesPunchLeftRightLeftRightAndThePauseRefusesAFifthWithoutQueueingIt) {
  Armed a = Arm("player", true);
  auto* combo = SkillOf<game::H_Combat_SBOP_NormalAttack>(a, 0);
  ASSERT_NE(combo, nullptr);
  game::DynamicSkill& attack = *a.hud->attack_btn;
  ASSERT_EQ(attack.skill_SKOP.Get(), combo);

  const DamageSide sides[] = {DamageSide::Left, DamageSide::Right, DamageSide::Left, DamageSide::Right};
  for (int punch = 0; punch < 4; ++punch) {
    // Each press comes in the last punch's recovery, which it cuts short.
    if (punch > 0) {
      // Without this wait the next press would fall inside the running punch instead of its
      // recovery.
      ASSERT_GT(StepUntil([&] { return combo->isSkillFullEnd; }), 0);
    }
    ASSERT_TRUE(PressAndStart(attack, *combo)) << "punch " << punch + 1;
    EXPECT_EQ(combo->current_damage_side, sides[punch]) << "punch " << punch + 1;
    // time_punch already names the next punch once one has started: 1 after the first, 3 after the
    // third, and back to 0 after the fourth, since (3 + 1) % 4 is 0.
    EXPECT_EQ(combo->time_punch, (punch + 1) % 4) << "punch " << punch + 1;
    // True means that the combo may be pressed. It stays true through punches 1 to 3 and turns
    // false as soon as the fourth starts.
    EXPECT_EQ(combo->is_cooldown_full_combo, punch < 3) << "punch " << punch + 1;
  }

  // 0.1 s into the fourth punch: any other skill would queue this press.
  Steps(5);
  // Kept so that the check after the full end can tell the fourth punch from a new use.
  const game::SkillUseToken fourth = combo->CurrentUse();
  Press(attack);
  Steps(2);
  EXPECT_EQ(a.user->Queue_Next_Skill_Play.Get(), nullptr) << "refused without queueing";
  // A queued press would fire when the running skill ends, so the test lets the punch finish and
  // gives two more frames before it looks at the token.
  StepUntil([&] { return !combo->isSkillStart; });
  Steps(2);
  EXPECT_EQ(combo->CurrentUse(), fourth) << "nothing started at the full end";

  // The pause is 0.7 s from the fourth punch's start; then punch 1 again.
  EXPECT_FALSE(combo->is_cooldown_full_combo);
  ASSERT_GT(StepUntil([&] { return combo->is_cooldown_full_combo; }), 0);
  ASSERT_TRUE(PressAndStart(attack, *combo));
  EXPECT_EQ(combo->current_damage_side, DamageSide::Left);
  EXPECT_EQ(combo->time_punch, 1);
}

TEST_F(HandCombatTest, PutAwayDuringTheComboPauseTheAttackIsFreeAgainOnceThePauseHasRun) {
  Armed a = Arm("player", true);
  auto* combo = SkillOf<game::H_Combat_SBOP_NormalAttack>(a, 0);
  ASSERT_NE(combo, nullptr);
  for (int punch = 0; punch < 4; ++punch) {
    if (punch > 0) StepUntil([&] { return combo->isSkillFullEnd; });
    ASSERT_TRUE(PressAndStart(*a.hud->attack_btn, *combo));
  }
  ASSERT_FALSE(combo->is_cooldown_full_combo);
  // Switched off in the pause, its wait stops with it; it runs again on return.
  combo->GetGameObject().SetActive(false);
  // One second is longer than the whole 0.7 s pause, yet the flag must still be false on return:
  // time spent switched off does not count.
  Simulate(1.0f);
  combo->GetGameObject().SetActive(true);
  EXPECT_FALSE(combo->is_cooldown_full_combo);
  // 40 frames of 0.02 s are 0.8 s, enough for the 0.7 s pause to run again from its beginning.
  EXPECT_GT(StepUntil([&] { return combo->is_cooldown_full_combo; }, 40), 0) << "not refused for good";
  ASSERT_TRUE(PressAndStart(*a.hud->attack_btn, *combo));
  EXPECT_EQ(combo->time_punch, 1);
}

TEST_F(HandCombatTest, APauseOfTwoSecondsRestartsTheComboAtEveryFrameLength) {
  // The limit is tried from both sides. After 1.9 s the third press continues with punch 3 and
  // leaves the index at 3; after 2.1 s it is punch 1 again and leaves it at 1.
  const struct {
    float gap;
    int punchAfter;  // the index the third press moves on to
  } cases[] = {{1.9f, 3}, {2.1f, 1}};
  int made = 0;
  for (float dt : {1.0f / 30.0f, 1.0f / 50.0f, 1.0f / 60.0f}) {
    for (const auto& c : cases) {
      // Each of the six combinations gets its own fighter with its own id, so no combo state
      // carries over from the case before.
      Armed a = Arm("player-" + std::to_string(++made), true);
      auto* combo = SkillOf<game::H_Combat_SBOP_NormalAttack>(a, 0);
      ASSERT_NE(combo, nullptr);
      game::DynamicSkill& attack = *a.hud->attack_btn;
      ASSERT_TRUE(PressAndStart(attack, *combo));
      StepUntil([&] { return combo->isSkillFullEnd; }, 1000, dt);
      ASSERT_TRUE(PressAndStart(attack, *combo));
      ASSERT_EQ(combo->time_punch, 2);
      // The gap counts from the second punch's start; the press takes a frame.
      Simulate(c.gap - dt, dt);
      ASSERT_TRUE(PressAndStart(attack, *combo));
      EXPECT_EQ(combo->time_punch, c.punchAfter) << "gap " << c.gap << " at " << dt;
      EXPECT_EQ(combo->current_damage_side, DamageSide::Left) << "punch 3 and punch 1 both come from the left";
      // Takes this fighter out of play before the next case adds another one.
      a.user->GetGameObject().SetActive(false);
    }
  }
}

TEST_F(HandCombatTest, OnlyTheFourthPunchKnocksBackWithForce120) {
  Armed a = Arm("player", true);
  auto* combo = SkillOf<game::H_Combat_SBOP_NormalAttack>(a, 0);
  ASSERT_NE(combo, nullptr);
  // One unit ahead, within reach of all four punches.
  Dummy* target = MakeDummy("enemy", {0, 1, 1});
  for (int punch = 0; punch < 4; ++punch) {
    if (punch > 0) StepUntil([&] { return combo->isSkillFullEnd; });
    ASSERT_TRUE(PressAndStart(*a.hud->attack_btn, *combo));
    Simulate(0.3f);  // past the punch's window
    // Checked after each punch so that a double hit is caught at the punch that caused it. It also
    // guarantees the four entries that are indexed below.
    ASSERT_EQ(target->pushes.size(), static_cast<size_t>(punch + 1)) << "one hit per punch";
  }
  const float forces[] = {10.0f, 10.0f, 10.0f, 120.0f};
  for (int punch = 0; punch < 4; ++punch) {
    EXPECT_FLOAT_EQ(target->pushes[punch].force, forces[punch]) << "punch " << punch + 1;
    EXPECT_TRUE(target->pushes[punch].fromDamage);
  }
  // The fourth punch pushes twelve times as hard but does the same damage as the others, so 960 is
  // left.
  EXPECT_EQ(target->CurrentHP(), 1000 - 4 * 10);
}

TEST_F(HandCombatTest, AnEnemysPunchAimsItsKnockbackFromItselfToItsTarget) {
  Armed enemy = Arm("enemy", false);
  auto* combo = SkillOf<game::H_Combat_SBOP_NormalAttack>(enemy, 0);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->mana_cost, 0);
  // Standing 0.3 to the side makes the vector to the target differ from straight ahead, so a
  // knock-back sent along the enemy's facing would fail the x check.
  Dummy* player = MakeDummy("player", {0.3f, 1, 1}, true);
  Use(*combo, *enemy.user);
  Simulate(0.3f);
  ASSERT_EQ(player->pushes.size(), 1u);
  const Vector3 d = player->pushes[0].direction;
  // The components equal the dummy's offset as it stands. Normalised, with a length of about 1.45,
  // they would come out near 0.21, 0.69 and 0.69.
  EXPECT_NEAR(d.x, 0.3f, 1e-5f);
  EXPECT_NEAR(d.y, 1.0f, 1e-5f);
  EXPECT_NEAR(d.z, 1.0f, 1e-5f) << "the vector to the target, not normalised";
  EXPECT_EQ(player->CurrentHP(), player->MaxHP() - 10);
}

TEST_F(HandCombatTest, TheTackleWaitsOutItsWindUpThenRushesAndThrowsEachTargetOnce) {
  Armed a = Arm("player", true);
  auto* tackle = SkillOf<game::H_Combat_SBOP_SkillFirst>(a, 1);
  ASSERT_NE(tackle, nullptr);
  EXPECT_EQ(tackle->current_damage_side, DamageSide::Right);
  Dummy* target = MakeDummy("enemy", {0, 1, 3});
  Use(*tackle, *a.user);
  ASSERT_GT(StepUntil([&] { return tackle->isSkillStart; }, 3), 0);
  const Vector3 start = a.user->GetTransform().GetPosition();
  // 21 frames of 0.02 s, which stops just short of the 0.44 s wind-up.
  Simulate(0.42f);
  EXPECT_EQ(a.user->GetTransform().GetPosition(), start) << "no move in the first 0.44 s";
  EXPECT_FALSE(tackle->isCanDuringSkill);
  EXPECT_TRUE(target->pushes.empty());
  StepUntil([&] { return tackle->isSkillFullEnd; });
  const Vector3 end = a.user->GetTransform().GetPosition();
  // The target stands only 3 units ahead, so the rush carries the fighter past it and does not
  // stop at the hit.
  EXPECT_GT(end.z - start.z, 4.0f) << "rushed along the aim";
  EXPECT_NEAR(end.x, start.x, 1e-4f);
  EXPECT_EQ(tackle->impact, Vector3(0, 0, 0));

  // The rush passes through the target over several frames, and the single entry shows that it is
  // caught only once.
  ASSERT_EQ(target->pushes.size(), 1u) << "no knock-back from the damage, one throw";
  const Dummy::Push& throw_ = target->pushes[0];
  EXPECT_FALSE(throw_.fromDamage);
  EXPECT_FLOAT_EQ(throw_.force, 75.0f);
  EXPECT_TRUE(throw_.plusUp);
  EXPECT_EQ(throw_.mode, MyForceMode::ParabolForce);
  EXPECT_NEAR(throw_.direction.z, 1.0f, 1e-5f) << "along the aim";
  EXPECT_EQ(target->CurrentHP(), 1000 - 15) << "1.5 times the weapon's 10";
}

TEST_F(HandCombatTest, TheSmashHitsOnlyInTheShortWindowAfterItsFullEnd) {
  Armed a = Arm("player", true);
  auto* smash = SkillOf<game::H_Combat_SBOP_SkillSecond>(a, 2);
  ASSERT_NE(smash, nullptr);
  EXPECT_EQ(smash->current_damage_side, DamageSide::Left);
  Dummy* target = MakeDummy("enemy", {0, 1, 1.5f});
  Use(*smash, *a.user);
  ASSERT_GT(StepUntil([&] { return smash->isSkillStart; }, 3), 0);
  // 48 frames, all before the full end. The target is in reach the whole time, so untouched health
  // means the hitbox is not active yet.
  Simulate(0.96f);
  EXPECT_FALSE(smash->isSkillFullEnd);
  EXPECT_EQ(target->CurrentHP(), 1000) << "nothing while the smash winds up";
  StepUntil([&] { return smash->isSkillFullEnd; });
  Steps(2);
  // The hit lands although the skill already reports itself done: the impact window outlives the
  // use that opened it.
  EXPECT_TRUE(smash->GetIsSkillDone());
  EXPECT_EQ(target->CurrentHP(), 1000 - 20) << "twice the weapon's 10, once";
  ASSERT_EQ(target->pushes.size(), 1u);
  const Dummy::Push& throw_ = target->pushes[0];
  EXPECT_FALSE(throw_.fromDamage);
  EXPECT_FLOAT_EQ(throw_.force, 50.0f);
  EXPECT_TRUE(throw_.plusUp);
  EXPECT_EQ(throw_.mode, MyForceMode::ParabolForce);
  // Measured from the smash's own transform, not the fighter's, and left unnormalised. The tackle
  // differs here, throwing along its aim.
  const Vector3 away = target->GetTransform().GetPosition() - smash->GetTransform().GetPosition();
  EXPECT_NEAR(throw_.direction.x, away.x, 1e-5f);
  EXPECT_NEAR(throw_.direction.y, away.y, 1e-5f);
  EXPECT_NEAR(throw_.direction.z, away.z, 1e-5f) << "from the smash toward the target";

  // The window closes 0.2 s later: one that walks in afterwards is not hit.
  Simulate(0.25f);
  Dummy* late = MakeDummy("late", {0, 1, -1.5f});
  Simulate(0.2f);
  EXPECT_EQ(late->CurrentHP(), 1000);
  // The first target has stood in reach through the whole window and still has 980, so staying
  // inside does not bring a second hit.
  EXPECT_EQ(target->CurrentHP(), 1000 - 20);
}

TEST_F(HandCombatTest, ANewSmashClosesTheLastOnesWindowBeforeItsOwnWindUp) {
  Armed a = Arm("player", true);
  auto* smash = SkillOf<game::H_Combat_SBOP_SkillSecond>(a, 2);
  ASSERT_NE(smash, nullptr);
  Use(*smash, *a.user);
  StepUntil([&] { return smash->isSkillFullEnd; });
  // The window opens after the full end, so one more frame is run before the hitbox is looked at.
  Step();
  ASSERT_TRUE(smash->hitbox_collider);
  EXPECT_TRUE(smash->hitbox_collider->IsEnabled()) << "the impact window is open";
  // Straight away again (no cooldown in this test): the new use closes it.
  smash->cooldown_timer = 0.0f;
  Use(*smash, *a.user);
  Steps(3);
  EXPECT_FALSE(smash->hitbox_collider->IsEnabled());
  // Placed only after the old window should have closed, at the spot where the previous test's
  // target was hit. An open hitbox would reach it.
  Dummy* target = MakeDummy("enemy", {0, 1, 1.5f});
  // Together with the frames above this is under 0.6 s, well inside a wind-up that lasts beyond
  // 0.96 s, so any damage could only come from the first smash's window.
  Simulate(0.5f);
  EXPECT_EQ(target->CurrentHP(), 1000) << "no hit during the second wind-up";
}

}  // namespace
