// The player-like enemy from its prefab on flat ground: its skill lists from
// the bare-hand weapon, the choice alternating stunning and damaging skills,
// dash bursts of three with the 2 s rest, the walk into the chosen skill's
// range before it strikes, circling, the styles without behaviour, a pool
// without skills, and the same moves at 30 and 60 frames a second.

#include "EnemyTestFixture.h"

#include "HUD/JoystickBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Enemy/RaycastFront.h"
#include "Sound/PlayerSoundPlayer.h"
#include "Human/Enemy/RaycastLeft.h"
#include "Human/Enemy/RaycastRight.h"
#include "Human/MoveBehaviour.h"
#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"
#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillFirst.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillSecond.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// The player's run speed in units a second. SetUp puts it on the player's MoveBehaviour, and the
// expected times, angles and distances below are worked out from it, so changing it moves them all
// together.
constexpr float kPlayerRunSpeed = 6.0f;

// Horizontal distance only. The enemy is placed at y 0.05 and the player at y 0, and the settling
// of either must not count as travel or range.
float Flat(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  d.y = 0.0f;
  return d.Magnitude();
}

class PlayerEnemyTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    engine::GameObject* ground = Make("ground");
    ground->SetLayer(13);
    // A box 1 unit high centred at y -0.5 has its top face at y 0, the height the player is placed
    // at. It reaches 200 units each way, well beyond the longest chase here (the player 80 units
    // off).
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    MakePlayer();
    // The enemy runs at the player's run speed, not its own.
    auto* move = player->GetGameObject().AddComponent<MoveBehaviour>();
    move->runSpeed = kPlayerRunSpeed;
    player->moveBehaviour = move;
    Step();
  }

  // Builds the enemy under an inactive parent, so its start-up waits until the player, the dash
  // setting and the place are set. A failed EXPECT returns null instead of aborting, because
  // ASSERT cannot be used in a function that returns a value; callers check the pointer
  // themselves.
  PlayerEnemyEntityBase* MakeFoe(const Vector3& at, const Vector3& playerAt, bool dash = true, float dt = 0.02f) {
    player->GetTransform().SetPosition(playerAt);
    engine::GameObject* prefab = engine::PrefabLibrary::Current().Get("enemies/PlayerEnemy");
    EXPECT_NE(prefab, nullptr);
    if (!prefab) return nullptr;
    engine::GameObject* arena = Make("arena-" + std::to_string(++arenas_));
    arena->SetActive(false);
    engine::GameObject* made = engine::Instantiate(*prefab, &arena->GetTransform(), false);
    auto* foe = made->GetComponent<PlayerEnemyEntityBase>();
    EXPECT_NE(foe, nullptr);
    if (!foe) return nullptr;
    foe->player = player;
    // Clearing the reference before activation gives an enemy that only runs, which keeps travel
    // times a plain matter of distance over speed.
    if (!dash) foe->_dash_enemy_player = nullptr;
    made->GetTransform().SetPosition(at);
    arena->SetActive(true);
    // The start-up frames use the caller's frame length too, so a run at 1/30 s never contains a
    // frame of another length.
    Steps(3, dt);
    return foe;
  }

  // Ticks `act` once per frame of `dt` for `seconds`, as the tree does.
  template <class F>
  void Tick(float seconds, float dt, F act) {
    // Rounded, not truncated: 1/30 and 0.02 have no exact float value, and a quotient a hair under
    // 30 would otherwise lose a whole frame.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) {
      // The frame passes before `act` runs, so the last `act` is not followed by another step and
      // what a test reads next is the state it left.
      Step(dt);
      act();
    }
  }

  static const EnemyPlayerSkill* Named(const PlayerEnemyEntityBase& foe, const char* name) {
    for (const EnemyPlayerSkill& s : foe.skill_list)
      if (s.skill_base && s.skill_base->GetName() == name) return &s;
    return nullptr;
  }

  // Numbers the arenas of one test, so each gets a name of its own. Incremented before use: the
  // first is arena-1.
  int arenas_ = 0;
};

TEST_F(PlayerEnemyTest, ThePrefabStartsWiredWithTheBareHandSkillsSortedByKind) {
  // Opened before the enemy is made, so warnings raised during its start-up are counted as well.
  engine::LogCapture capture(engine::LogLevel::Warning);
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 10});
  ASSERT_NE(foe, nullptr);
  // The streamed text is evaluated only when the check fails, that is when there is at least one
  // record, so front() is not called on an empty list.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << capture.Records().front().text;
  EXPECT_TRUE(foe->enemyMoveBehaviour);
  EXPECT_TRUE(foe->HasRegisteredSkills());
  EXPECT_EQ(foe->weapon_object.Get(), foe->enemySkillPool->enemy_weapon.Get());
  auto* dash = dynamic_cast<SBOP_Dash_EnemyPlayer*>(foe->_dash_skill.Get());
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(dash->tempPlayer.Get(), foe);
  EXPECT_TRUE(foe->box_front);
  EXPECT_TRUE(foe->box_left);
  EXPECT_TRUE(foe->box_right);

  // Registration order, then one kind each: the tackle moves its user, the
  // ground smash stuns (Medium), the combo only damages (Low).
  ASSERT_EQ(foe->skill_list.size(), 3u);
  // The tests below address skills by these indexes: 0 is the combo, 1 the tackle, 2 the ground
  // smash. A change in registration order breaks them too, not just this check.
  EXPECT_NE(dynamic_cast<H_Combat_SBOP_NormalAttack*>(foe->skill_list[0].skill_OP.Get()), nullptr);
  EXPECT_NE(dynamic_cast<H_Combat_SBOP_SkillFirst*>(foe->skill_list[1].skill_OP.Get()), nullptr);
  EXPECT_NE(dynamic_cast<H_Combat_SBOP_SkillSecond*>(foe->skill_list[2].skill_OP.Get()), nullptr);
  for (const EnemyPlayerSkill& s : foe->skill_list) {
    EXPECT_EQ(s.skill_base.Get(), s.skill_OP->shared_skill_base.Get());
    EXPECT_EQ(s.weapon_OP.Get(), foe->weapon_object.Get());
    EXPECT_EQ(s.skill_OP->mana_cost, 0) << "a computer-driven user pays no mana";
  }
  // The three kind lists refer to the same skill objects as skill_list, so a cooldown set through
  // one list is seen through the other. The fallback test relies on this.
  ASSERT_EQ(foe->moving_skill_list.size(), 1u);
  EXPECT_EQ(foe->moving_skill_list[0].skill_OP.Get(), foe->skill_list[1].skill_OP.Get());
  ASSERT_EQ(foe->stuning_skill_list.size(), 1u);
  EXPECT_EQ(foe->stuning_skill_list[0].skill_OP.Get(), foe->skill_list[2].skill_OP.Get());
  ASSERT_EQ(foe->damage_skill_list.size(), 1u);
  EXPECT_EQ(foe->damage_skill_list[0].skill_OP.Get(), foe->skill_list[0].skill_OP.Get());
}

TEST_F(PlayerEnemyTest, TheChoiceAlternatesStunningAndDamagingSkillsAndFallsBackToTheLastOne) {
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 10});
  ASSERT_NE(foe, nullptr);
  SkillBaseObjectPart* combo = foe->skill_list[0].skill_OP.Get();
  SkillBaseObjectPart* smash = foe->skill_list[2].skill_OP.Get();
  // One choice: the type chosen last, which skills are off cooldown, the skill that must come out
  // and the last_skill_type the choice must leave behind. That last value decides the next choice,
  // so it is checked as strictly as the skill.
  struct Case {
    LastSkillType last;
    bool smashReady, comboReady;
    SkillBaseObjectPart* expected;
    LastSkillType after;
  };
  // In the first row the last skill was damaging, so a stunning one is wanted; the smash is ready
  // and Stunt is remembered. In the fourth row the smash is wanted but cooling down: the ready
  // combo is passed over, the last entry of skill_list (the smash again) is returned and the
  // memory is reset to None.
  const Case cases[] = {
      {LastSkillType::Damage, true, true, smash, LastSkillType::Stunt},
      {LastSkillType::Stunt, true, true, combo, LastSkillType::Damage},
      {LastSkillType::Move, true, true, combo, LastSkillType::Damage},
      // Nothing of the wanted kind ready: the last registered, ready or not.
      {LastSkillType::Damage, false, true, smash, LastSkillType::None},
      {LastSkillType::Stunt, true, false, smash, LastSkillType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.last));
    smash->cooldown_timer = c.smashReady ? 0.0f : 5.0f;
    combo->cooldown_timer = c.comboReady ? 0.0f : 5.0f;
    // ChooseNextSkill overwrites this field, so every case has to set its own starting value or it
    // would inherit the result of the case before.
    foe->last_skill_type = c.last;
    EXPECT_EQ(foe->ChooseNextSkill().skill_OP.Get(), c.expected);
    EXPECT_EQ(foe->last_skill_type, c.after);
  }

  // From None a fair coin picks the kind; both come up.
  smash->cooldown_timer = combo->cooldown_timer = 0.0f;
  // A fixed seed makes the 200 picks the same on every run. A fair coin gives about 100 of each
  // with a standard deviation near 7, so the bound of 70 leaves more than four deviations of room.
  engine::Random::InitState(7);
  int stunts = 0, damages = 0;
  for (int i = 0; i < 200; ++i) {
    // Reset every round. Otherwise the choice before would decide the kind and the two would
    // simply alternate, never reaching the coin.
    foe->last_skill_type = LastSkillType::None;
    const EnemyPlayerSkill chosen = foe->ChooseNextSkill();
    if (foe->last_skill_type == LastSkillType::Stunt) {
      ++stunts;
      EXPECT_EQ(chosen.skill_OP.Get(), smash);
    } else {
      ++damages;
      EXPECT_EQ(foe->last_skill_type, LastSkillType::Damage);
      EXPECT_EQ(chosen.skill_OP.Get(), combo);
    }
  }
  EXPECT_GT(stunts, 70);
  EXPECT_GT(damages, 70);
}

TEST_F(PlayerEnemyTest, AMovingSkillIsChosenOnlyAsTheLastRegisteredFallback) {
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 10});
  ASSERT_NE(foe, nullptr);
  SkillBaseObjectPart* tackle = foe->skill_list[1].skill_OP.Get();
  // No frame passes between these choices, so the smash and the combo stay ready and the choice
  // keeps finding the kind it wants without needing the fallback.
  for (int i = 0; i < 50; ++i) EXPECT_NE(foe->ChooseNextSkill().skill_OP.Get(), tackle);
  // With the tackle registered last and no stunning skill ready, it comes.
  std::rotate(foe->skill_list.begin() + 1, foe->skill_list.begin() + 2, foe->skill_list.end());
  // Rotating from index 1 turned combo, tackle, smash into combo, smash, tackle. With the smash
  // cooling down and Damage as the last type, the wanted stunning kind has nothing ready and the
  // last entry is taken, which is now the tackle.
  foe->stuning_skill_list[0].skill_OP->cooldown_timer = 5.0f;
  foe->last_skill_type = LastSkillType::Damage;
  EXPECT_EQ(foe->ChooseNextSkill().skill_OP.Get(), tackle);
  EXPECT_EQ(foe->last_skill_type, LastSkillType::None);
}

TEST_F(PlayerEnemyTest, DashesComeInBurstsOfThreeThenTwoSecondsOfRunning) {
  // The player stands 80 units off so that the enemy cannot arrive within the 5 s: coming into
  // range would restart the rest and spoil the timing.
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 80});
  ASSERT_NE(foe, nullptr);
  const float dt = 0.02f;
  std::vector<float> starts;
  std::vector<std::pair<float, float>> resting;  // (time, z) while dashing is not allowed
  float t = 0.0f;
  int last = 0;
  Tick(5.0f, dt, [&] {
    foe->MoveToPlayer();
    // current_time_dash counts the dashes of the current burst, so a rise marks a start. `last`
    // follows it down as well; when the count goes back to 0 after the rest, the next dash is a
    // rise again.
    if (foe->current_time_dash > last) starts.push_back(t);
    last = foe->current_time_dash;
    if (!foe->isCanDash) resting.emplace_back(t, foe->GetTransform().GetPosition().z);
    t += dt;
  });
  // An ASSERT because the fourth start is indexed below; with fewer entries the test has to stop
  // here.
  ASSERT_GE(starts.size(), 4u);
  EXPECT_FLOAT_EQ(starts[0], 0.0f);
  // One dash each time the last has ended and cooled down (0.6 s).
  EXPECT_NEAR(starts[1] - starts[0], 0.6f, 0.05f);
  EXPECT_NEAR(starts[2] - starts[1], 0.6f, 0.05f);
  ASSERT_FALSE(resting.empty());
  // With dashes at about 0, 0.6 and 1.2 s, the rest begins near 1.8 s, where a fourth would have
  // been due, and ends near 3.8 s. The fourth dash then starts one tick later, near 3.82 s.
  const float restFrom = resting.front().first;
  const float restTo = resting.back().first;
  EXPECT_NEAR(restFrom - starts[2], 0.6f, 0.05f) << "the burst is used up when a fourth dash could start";
  EXPECT_NEAR(restTo - restFrom, 2.0f, 0.05f);
  EXPECT_NEAR(starts[3] - restTo, dt, 1e-3f) << "the first tick after the rest dashes";
  // While resting it runs at the player's run speed.
  const float ranFor = resting.back().first - resting[1].first;
  // Measured from the second resting sample, which leaves out the tick on which the rest begins,
  // so only plain running is compared with speed times time.
  EXPECT_NEAR(resting.back().second - resting[1].second, kPlayerRunSpeed * ranFor, 0.1f);
  // Each of the first three dashes went its 6 units towards the player.
  EXPECT_GT(resting.front().second, 3 * 6.0f - 0.2f);
}

TEST_F(PlayerEnemyTest, InRangeTheRestKeepsRestartingAndEndsTwoSecondsAfterTheLastTickInRange) {
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 1.0f});
  ASSERT_NE(foe, nullptr);
  const Vector3 from = foe->GetTransform().GetPosition();
  // Each of these ticks finds the player in range and starts the rest again. The second phase can
  // therefore count its 2 s from the last of them and not from the first.
  Tick(1.0f, 0.02f, [&] {
    foe->MoveToPlayer();
    EXPECT_FALSE(foe->isCanDash);
  });
  EXPECT_NEAR(Flat(foe->GetTransform().GetPosition(), from), 0.0f, 1e-3f) << "in range it stands";
  player->GetTransform().SetPosition({0, 0, 40});
  float t = 0.0f, allowed = -1.0f;
  // -1 means no dash has started yet. If none ever does, the value stays negative and the lower
  // bound at the end fails, so the test cannot pass on an enemy that only runs.
  int firstDashTick = -1, tick = 0;
  Tick(2.5f, 0.02f, [&] {
    t += 0.02f;  // the game time since the last tick in range
    foe->MoveToPlayer();
    if (foe->isCanDash && allowed < 0.0f) allowed = t;
    if (foe->current_time_dash > 0 && firstDashTick < 0) firstDashTick = tick;
    ++tick;
  });
  EXPECT_NEAR(allowed, 2.0f, 0.03f);
  EXPECT_GT(foe->GetTransform().GetPosition().z, kPlayerRunSpeed * 1.9f) << "it ran meanwhile";
  // Tick 99 is the hundredth, and 100 ticks of 0.02 s make the 2 s of rest. An earlier dash would
  // mean the rest had been counted from some tick before the last one in range.
  EXPECT_GE(firstDashTick, 99);
}

TEST_F(PlayerEnemyTest, ItWalksIntoTheChosenSkillsRangeBeforeItStrikesThenChoosesTheOtherKind) {
  // The dash is off, so the approach is a plain run and its duration can be predicted.
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 8}, false);
  ASSERT_NE(foe, nullptr);
  SkillBaseObjectPart* combo = foe->skill_list[0].skill_OP.Get();
  SkillBaseObjectPart* smash = foe->skill_list[2].skill_OP.Get();
  foe->last_skill_type = LastSkillType::Damage;  // so the ground smash comes next (range 1.5)
  auto distance = [&] { return Flat(foe->GetTransform().GetPosition(), player->GetTransform().GetPosition()); };

  // The loop takes no step after a successful strike, so the distance and tick count are those of
  // the strike itself. The cap of 300 ticks ends the loop if the enemy never gets there.
  int ticks = 0;
  bool struck = false;
  while (!struck && ticks < 300) {
    struck = foe->AttackPlayer();
    if (!struck) Step();
    ++ticks;
  }
  ASSERT_TRUE(struck);
  EXPECT_EQ(foe->_temp_skill_to_attack.skill_OP.Get(), smash);
  EXPECT_FLOAT_EQ(foe->attack_range, smash->SkillRange());
  EXPECT_LE(distance(), 1.5f);
  // A full tick covers 6 * 0.02 = 0.12 units. Running 6.5 units in whole steps would take 55 of
  // them, 6.6 units, and end 1.4 away; staying above 1.45 requires the last step to be cut short
  // at the range.
  EXPECT_GT(distance(), 1.45f) << "it stops at the skill's range, not at 1.3";
  // 6.5 units at 6 a second take about 1.08 s, or some 54 ticks.
  EXPECT_NEAR(ticks * 0.02f, (8.0f - 1.5f) / kPlayerRunSpeed, 0.05f);
  // The playing skill, the weapon in hand and the cooldown are read one frame after the strike was
  // accepted.
  Step();
  EXPECT_EQ(foe->Entity_SBOP_Playing.Get(), smash);
  EXPECT_EQ(foe->Entity_weaponHolding.Get(), foe->weapon_object.Get());
  EXPECT_GT(smash->cooldown_timer, 0.0f);

  // While it plays: no second start, no new choice.
  int running = 0;
  while (!smash->GetIsSkillDone() && running < 200) {
    EXPECT_FALSE(foe->AttackPlayer());
    EXPECT_EQ(foe->_temp_skill_to_attack.skill_OP.Get(), smash);
    Step();
    ++running;
  }
  // Shows that the loop above really ran. A skill that counted as done at once would skip its
  // checks and let them pass untested.
  EXPECT_GT(running, 10);
  // Then the damaging kind, whose shorter range it walks into first.
  EXPECT_FALSE(foe->AttackPlayer());
  // The call just above made the new choice: after a stunning skill a damaging one is due.
  // Choosing also sets attack_range to the new skill's range, so the enemy, which stood in range
  // for the smash, has to close in further before AttackPlayer returns true.
  EXPECT_EQ(foe->_temp_skill_to_attack.skill_OP.Get(), combo);
  EXPECT_EQ(foe->last_skill_type, LastSkillType::Damage);
  EXPECT_FLOAT_EQ(foe->attack_range, combo->SkillRange());
  ticks = 0;
  while (!foe->AttackPlayer() && ticks < 100) {
    Step();
    ++ticks;
  }
  EXPECT_LE(distance(), combo->SkillRange());
  Step();
  EXPECT_EQ(foe->Entity_SBOP_Playing.Get(), combo);
}

TEST_F(PlayerEnemyTest, ADashThatCarriesItIntoRangeEndsBeforeTheStrikeStarts) {
  // From 7 units away a dash of 6 ends about 1 unit from the player, inside the smash's range of
  // 1.5. The enemy is thus in range while the dash may still be running, the moment this test is
  // about.
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 7});
  ASSERT_NE(foe, nullptr);
  SkillBaseObjectPart* smash = foe->skill_list[2].skill_OP.Get();
  foe->last_skill_type = LastSkillType::Damage;
  bool struck = false, dashed = false;
  for (int i = 0; i < 200 && !struck; ++i) {
    struck = foe->AttackPlayer();
    // Kept once seen, since isDashing is already false again by the time of the strike. Without
    // the later check on it, an enemy that merely ran would pass.
    dashed = dashed || foe->isDashing;
    if (struck) {
      EXPECT_FALSE(foe->isDashing) << "no strike while the dash runs";
    }
    // Unlike the walking test this also steps after the strike, so the skill is already playing
    // when it is checked below the loop.
    Step();
  }
  ASSERT_TRUE(struck);
  EXPECT_TRUE(dashed);
  EXPECT_EQ(foe->Entity_SBOP_Playing.Get(), smash) << "the strike was not refused";
}

TEST_F(PlayerEnemyTest, ItCirclesThePlayerClockwiseOutsideItsRangeAndStandsInside) {
  PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 4}, {0, 0, 0}, false);
  ASSERT_NE(foe, nullptr);
  Tick(1.0f, 0.02f, [&] { foe->MoveAroundPlayer(); });
  const Vector3 at = foe->GetTransform().GetPosition();
  // Straight sideways steps would drift outwards: 50 steps of 0.12 at a right angle to the radius
  // end about 4.09 away. The tolerance of 0.02 demands that the radius is held.
  EXPECT_NEAR(Flat(at, {0, 0, 0}), 4.0f, 0.02f) << "on the circle";
  const float angle = std::atan2(at.x, at.z);  // from +z towards +x: clockwise seen from above
  // The arc covered in 1 s is 6 units; on a radius of 4 that is 6 / 4 = 1.5 radians, a little
  // short of a quarter turn from +z to +x.
  EXPECT_NEAR(angle, kPlayerRunSpeed * 1.0f / 4.0f, 0.02f);

  foe->GetTransform().SetPosition({0, 0.05f, 1.0f});
  Step();
  // Read after one frame at the new place, so that any settling there is not taken for movement.
  const Vector3 inside = foe->GetTransform().GetPosition();
  Tick(0.5f, 0.02f, [&] {
    foe->MoveAroundPlayer();
    EXPECT_FALSE(foe->isCanDash);
  });
  EXPECT_NEAR(Flat(foe->GetTransform().GetPosition(), inside), 0.0f, 1e-3f);
}

TEST_F(PlayerEnemyTest, StylesOtherThanFullPokeSucceedAtOnceWithoutAttacking) {
  for (EnemyStyleType style :
       {EnemyStyleType::MainPokeSubMelee, EnemyStyleType::MainMeleeSubPoke, EnemyStyleType::FullMelee}) {
    SCOPED_TRACE(static_cast<int>(style));
    PlayerEnemyEntityBase* foe = MakeFoe({0, 0.05f, 0}, {0, 0, 10});
    ASSERT_NE(foe, nullptr);
    foe->styleFight = style;
    const Vector3 from = foe->GetTransform().GetPosition();
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(foe->AttackPlayer());
      Step();
    }
    // No skill was even chosen, which separates a style that does nothing from one that chose a
    // skill and failed to start it.
    EXPECT_FALSE(foe->_temp_skill_to_attack.skill_OP);
    EXPECT_FALSE(foe->Entity_SBOP_Playing);
    EXPECT_NEAR(Flat(foe->GetTransform().GetPosition(), from), 0.0f, 1e-3f);
    // Switched off so that the next style's enemy is tested with no other enemy active.
    foe->GetGameObject().SetActive(false);
  }
}

TEST_F(PlayerEnemyTest, WeaponsWithoutSkillsLeaveItStandingWithOneWarning) {
  player->GetTransform().SetPosition({0, 0, 10});
  engine::GameObject* prefab = engine::PrefabLibrary::Current().Get("enemies/PlayerEnemy");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* arena = Make("arena");
  arena->SetActive(false);
  engine::GameObject* made = engine::Instantiate(*prefab, &arena->GetTransform(), false);
  auto* foe = made->GetComponent<PlayerEnemyEntityBase>();
  ASSERT_NE(foe, nullptr);
  foe->player = player;
  // MakeFoe cannot be used here: the weapon has to be removed after the prefab is instantiated but
  // before activation, since the skills are registered from it at the start.
  foe->enemySkillPool->enemy_weapon = nullptr;
  made->GetTransform().SetPosition({0, 0.05f, 0});
  arena->SetActive(true);
  Steps(3);
  // HasRegisteredSkills says that registration has finished, not that it found anything. The empty
  // list is therefore a settled state, and choosing from it gives an entry without a skill.
  EXPECT_TRUE(foe->HasRegisteredSkills());
  EXPECT_TRUE(foe->skill_list.empty());
  EXPECT_FALSE(foe->ChooseNextSkill().skill_OP);

  // Capturing starts only now, so start-up messages are left out. One warning over 30 attacks
  // means it is given once and not every frame.
  engine::LogCapture capture(engine::LogLevel::Warning);
  const Vector3 from = foe->GetTransform().GetPosition();
  for (int i = 0; i < 30; ++i) {
    EXPECT_FALSE(foe->AttackPlayer());
    Step();
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_NEAR(Flat(foe->GetTransform().GetPosition(), from), 0.0f, 1e-3f);
  EXPECT_FALSE(foe->Entity_SBOP_Playing);
}

TEST_F(PlayerEnemyTest, ThirtyAndSixtyFramesASecondMakeTheSameMoves) {
  struct Result {
    Vector3 ran, circled;
    float arrivedAt = 0.0f;
    int dashes = 0;
    float dashedTo = 0.0f;
  };
  // Plays the three scenes one after another at one frame length. Each enemy is switched off
  // before the next is made, because MakeFoe moves the shared player.
  auto play = [&](float dt) {
    Result r;
    PlayerEnemyEntityBase* runner = MakeFoe({0, 0.05f, 0}, {0, 0, 30}, false, dt);
    Tick(1.0f, dt, [&] { runner->MoveToPlayer(); });
    r.ran = runner->GetTransform().GetPosition();
    // After the first second 24 units are left. Stopping 1.3 short of the player takes 22.7 / 6,
    // about 3.8 s, so 5 s are enough to arrive and stand.
    Tick(5.0f, dt, [&] { runner->MoveToPlayer(); });
    r.arrivedAt = Flat(runner->GetTransform().GetPosition(), player->GetTransform().GetPosition());
    runner->GetGameObject().SetActive(false);

    PlayerEnemyEntityBase* circler = MakeFoe({0, 0.05f, 4}, {0, 0, 0}, false, dt);
    Tick(1.0f, dt, [&] { circler->MoveAroundPlayer(); });
    r.circled = circler->GetTransform().GetPosition();
    circler->GetGameObject().SetActive(false);

    PlayerEnemyEntityBase* dasher = MakeFoe({0, 0.05f, 0}, {0, 0, 80}, true, dt);
    int last = 0;
    // 3.5 s end inside the rest, which lasts from about 1.8 to 3.8 s. The count is thus exactly
    // one burst and does not depend on a dash near the cut-off.
    Tick(3.5f, dt, [&] {
      dasher->MoveToPlayer();
      if (dasher->current_time_dash > last) ++r.dashes;
      last = dasher->current_time_dash;
    });
    r.dashedTo = dasher->GetTransform().GetPosition().z;
    dasher->GetGameObject().SetActive(false);
    return r;
  };
  const Result slow = play(1.0f / 30.0f);
  const Result fast = play(1.0f / 60.0f);
  EXPECT_NEAR(slow.ran.z, kPlayerRunSpeed, 0.01f);
  EXPECT_NEAR(Flat(slow.ran, fast.ran), 0.0f, 0.01f);
  EXPECT_NEAR(slow.arrivedAt, 1.3f, 0.01f);
  EXPECT_NEAR(slow.arrivedAt, fast.arrivedAt, 1e-3f);
  EXPECT_NEAR(Flat(slow.circled, fast.circled), 0.0f, 0.02f);
  EXPECT_EQ(slow.dashes, 3);
  EXPECT_EQ(slow.dashes, fast.dashes);
  // A dash waits for the frame that finds its cooldown over (the cooldown
  // counts in 0.1 s waits, each ending on a frame): the runs between the
  // three dashes may differ by that, a few frames of 1/30 s in all.
  EXPECT_NEAR(slow.dashedTo, fast.dashedTo, 3.0f * kPlayerRunSpeed / 30.0f);
}

// --- Locomotion and the trigger boxes ------------------------------------------

class HeardBanks final : public PlayerSoundPlayer {
 public:
  // The sounds asked for, in call order, as bank name and place. The overrides only record, so a
  // test can check which bank was used, how often and where.
  std::vector<std::pair<std::string, Vector3>> heard;
  void PlayRandJump(const Vector3& at) override { heard.emplace_back("jump", at); }
  void PlayRandDoubleJump(const Vector3& at) override { heard.emplace_back("double_jump", at); }
  void PlayRandLandDirt(const Vector3& at) override { heard.emplace_back("land_dirt", at); }
  void PlayRandLandGrass(const Vector3& at) override { heard.emplace_back("land_grass", at); }
  void PlayRandJumpInWater(const Vector3& at) override { heard.emplace_back("water_in", at); }
};

TEST_F(PlayerEnemyTest, ItsJumpIsHeardFromThePlayersBanksAtItsPlaceAndLandsOnDirt) {
  auto* banks = Make("banks")->AddComponent<HeardBanks>();
  player->player_sound_player = banks;
  PlayerEnemyEntityBase* foe = MakeFoe({5, 0.05f, 0}, {0, 0, 0}, false);
  ASSERT_NE(foe, nullptr);
  EnemyPlayerMoveBehaviour* move = foe->enemyMoveBehaviour.Get();
  ASSERT_NE(move, nullptr);
  Simulate(0.5f);
  // Drops whatever was heard while the enemy settled on the ground. The refused jump comes after
  // this, so the count of two further down also proves that it was silent.
  banks->heard.clear();

  foe->IsStunt = true;
  move->EnemyPlayerJump();
  EXPECT_EQ(move->jump_count, 0) << "no jump while stunned";
  foe->IsStunt = false;

  const Vector3 at = foe->GetTransform().GetPosition();
  move->EnemyPlayerJump();
  EXPECT_EQ(move->jump_count, 1);
  EXPECT_GT(move->_verticalVelocity, 0.0f);
  float top = at.y;
  // Nothing calls the enemy's move methods here; the rise and the landing come from its
  // components' own frame updates. The cap of 100 frames ends the loop if it never lands.
  for (int i = 0; i < 100 && move->jump_count > 0; ++i) {
    Step();
    top = std::max(top, foe->GetTransform().GetPosition().y);
  }
  EXPECT_EQ(move->jump_count, 0) << "landed";
  EXPECT_GT(top, at.y + 1.0f) << "it went up, though no AI moved it";
  ASSERT_EQ(banks->heard.size(), 2u);
  EXPECT_EQ(banks->heard[0].first, "jump");
  EXPECT_NEAR(Flat(banks->heard[0].second, at), 0.0f, 1e-3f) << "heard where the enemy is";
  EXPECT_EQ(banks->heard[1].first, "land_dirt");
}

// The enemy swims through the player's water step: ripple while still, the
// alternating splash while its behaviour manager reports movement, and a jump
// that ends in the water heard from the player's banks at the enemy.
TEST_F(PlayerEnemyTest, ItSwimsThroughThePlayersWaterStepAndItsSplashIsHeardFromThePlayersBanks) {
  auto* banks = Make("banks")->AddComponent<HeardBanks>();
  player->player_sound_player = banks;
  PlayerEnemyEntityBase* foe = MakeFoe({5, 0.05f, 0}, {0, 0, 0}, false);
  ASSERT_NE(foe, nullptr);
  EnemyPlayerMoveBehaviour* move = foe->enemyMoveBehaviour.Get();
  BasicBehaviour* manager = foe->basicBehavior.Get();
  ASSERT_NE(move, nullptr);
  ASSERT_NE(manager, nullptr);
  Simulate(0.5f);
  engine::GameObject* ripple = Make("ripple");
  move->water_idle = ripple;
  // Goes through pointers to the two fields, so each side gets its own particle system under the
  // same settings.
  for (engine::Ref<engine::ParticleSystem>* side : {&move->water_left, &move->water_right}) {
    engine::GameObject* holder = Make("splash");
    // Inactive while it is set up: playOnAwake has to be off before the component wakes, or the
    // splash could be playing before the test asks for one.
    holder->SetActive(false);
    auto* splash = holder->AddComponent<engine::ParticleSystem>();
    splash->playOnAwake = false;
    splash->loop = false;
    // Bursts this short let the left side finish and the right side start within the half second
    // simulated below.
    splash->duration = splash->startLifetime = 0.1f;
    holder->SetActive(true);
    *side = splash;
  }
  banks->heard.clear();

  // A jump that comes down in the sea.
  foe->InWater = true;
  // The state of a jump coming down, set by hand: one jump counted and the fall timeout run out.
  // The next frame then handles the landing, and InWater makes it a water landing.
  move->jump_count = 1;
  move->_fallTimeoutDelta = 0.0f;
  Step();
  EXPECT_EQ(move->jump_count, 0);
  EXPECT_TRUE(ripple->ActiveSelf()) << "floating still: the ripple shows";
  ASSERT_EQ(banks->heard.size(), 1u);
  EXPECT_EQ(banks->heard[0].first, "water_in");
  EXPECT_NEAR(Flat(banks->heard[0].second, foe->GetTransform().GetPosition()), 0.0f, 1e-3f);

  auto* stick = Make("stick")->AddComponent<JoystickBase>();
  // The pushed stick is what makes the behaviour manager report movement; the enemy itself is not
  // moved by the test.
  stick->input = {1, 0};
  manager->moveJoystick = stick;
  Step();
  EXPECT_FALSE(ripple->ActiveSelf());
  EXPECT_TRUE(move->IsSplashRunning());
  EXPECT_TRUE(move->water_left->IsPlaying());
  EXPECT_FALSE(move->water_right->IsPlaying());
  Simulate(0.5f);
  EXPECT_TRUE(move->water_right->IsPlaying()) << "the sides alternate";

  stick->input = {0, 0};
  Simulate(1.0f);
  EXPECT_FALSE(move->IsSplashRunning());
  EXPECT_TRUE(ripple->ActiveSelf());
}

TEST_F(PlayerEnemyTest, AnEnemyLeftInTheAirFallsWhenItsAIDoesNotMoveIt) {
  PlayerEnemyEntityBase* foe = MakeFoe({5, 3.0f, 0}, {0, 0, 0}, false);
  ASSERT_NE(foe, nullptr);
  // No move method is called in this time, so the fall has to come from the enemy's own frame
  // update.
  Simulate(1.5f);
  EXPECT_LT(foe->GetTransform().GetPosition().y, 0.2f);
}

TEST_F(PlayerEnemyTest, ATriggerBoxListsEachEntryAndDropsOneEntryPerExit) {
  PlayerEnemyEntityBase* foe = MakeFoe({5, 0.05f, 0}, {0, 0, 0}, false);
  ASSERT_NE(foe, nullptr);
  RaycastFront* box = foe->box_front.Get();
  ASSERT_NE(box, nullptr);
  // Empties the list of anything start-up put in, so the exact contents can be checked. The
  // handlers are then called directly, without physics.
  box->colliders.clear();
  auto* a = Make("a")->AddComponent<engine::BoxCollider>();
  auto* b = Make("b")->AddComponent<engine::BoxCollider>();
  box->OnTriggerEnter(*a);
  box->OnTriggerEnter(*b);
  box->OnTriggerEnter(*a);
  // The list was a, b, a. The exit removes the first a and leaves b, a, so a collider that entered
  // twice still counts as inside after one exit.
  box->OnTriggerExit(*a);
  ASSERT_EQ(box->colliders.size(), 2u);
  EXPECT_EQ(box->colliders[0].Get(), b);
  EXPECT_EQ(box->colliders[1].Get(), a);
  box->OnTriggerExit(*b);
  // The second exit of b finds no entry and must leave a untouched.
  box->OnTriggerExit(*b);
  ASSERT_EQ(box->colliders.size(), 1u);
  EXPECT_EQ(box->colliders[0].Get(), a);
}

// The island stat table holds only the island kinds: this enemy's HP, damage
// and rewards come from its own fields. Without them it would start with no
// maximum HP (any hit kills it), punch for nothing and pay nothing.
TEST_F(PlayerEnemyTest, ItsOwnStatsLandAtItsStartAndZeroHPKeepsTheEntitysOwn) {
  // Each row gives the values to set on the enemy and what it must end up with. An hp of -1 leaves
  // all six fields as the prefab has them, while 0 is really written. In the second row the range
  // 50 to 20 has to come out with 50 as its maximum.
  const struct {
    const char* name;
    int hp, damage, expMin, expMax, goldMin, goldMax;
    int wantMaxHP, wantDamage, wantExpMax, wantGoldMax;
  } cases[] = {
      {"the prefab's", -1, -1, -1, -1, -1, -1, 240, 8, 60, 50},
      {"a range upside down", 300, 12, 50, 20, 9, 3, 300, 12, 50, 9},
      {"none: what the entity starts with", 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
  };
  engine::GameObject* prefab = engine::PrefabLibrary::Current().Get("enemies/PlayerEnemy");
  ASSERT_NE(prefab, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* arena = Make(std::string("stats-") + c.name);
    arena->SetActive(false);
    engine::GameObject* made = engine::Instantiate(*prefab, &arena->GetTransform(), false);
    auto* foe = made->GetComponent<PlayerEnemyEntityBase>();
    ASSERT_NE(foe, nullptr);
    foe->player = player;
    if (c.hp >= 0) {
      foe->hp = c.hp;
      foe->damage = c.damage;
      foe->exp_min = c.expMin;
      foe->exp_max = c.expMax;
      foe->gold_min = c.goldMin;
      foe->gold_max = c.goldMax;
    }
    // The index of the row, valid because c is a reference into the array, spaces the enemies 20
    // units apart. Those of earlier rows stay active, so they must not share a place.
    made->GetTransform().SetPosition({20.0f * static_cast<float>(&c - cases), 0.05f, -20});
    arena->SetActive(true);
    Steps(3, 0.02f);
    EXPECT_EQ(foe->MaxHP(), c.wantMaxHP);
    if (c.wantMaxHP > 0) {
      EXPECT_EQ(foe->CurrentHP(), c.wantMaxHP);
    }
    // The damage is read from the weapon, so this also checks that the enemy's own value was
    // passed on to it.
    EXPECT_EQ(foe->weapon_object->WeaponDamage(), c.wantDamage);
    EXPECT_EQ(foe->entityExpMax, c.wantExpMax);
    EXPECT_EQ(foe->entityGoldMax, c.wantGoldMax);
    EXPECT_LE(foe->entityExpMin, foe->entityExpMax);
    EXPECT_LE(foe->entityGoldMin, foe->entityGoldMax);
  }
}

}  // namespace
}  // namespace enemytest
