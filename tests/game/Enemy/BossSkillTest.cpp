// The island bosses' skills: the sword boss's projectile (held 0.3 s, then
// flying at 10 units per second until the after-phase ends, hitting whoever
// it touches) and the gorilla boss's stunning area (stun, a tick of damage
// every 0.45 s from the entry, a lift every frame, all released at the full
// end). And damage over time whose attacker is gone.

#include "game/Skills/EffectTestFixture.h"
#include "support/GameContent.h"

#include "Skills/Boss/SBOP_BossKingGorilla_SkillFirst.h"
#include "Skills/Boss/SBOP_BossQuarro_SkillFirst.h"
#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterController.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

class BossSkillTest : public skilltest::EffectFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  // The boss with the content weapon `asset`, its damage set to `damage`;
  // the runtime object of its first skill.
  template <class Part>
  Part* MakeBoss(const std::string& asset, int damage = 20) {
    boss = MakeFighter("boss", false);
    auto* weapon = Make("boss-weapon", &boss->GetGameObject())->AddComponent<WeaponObjectPart>();
    weapon->weaponBase = engine::AssetDatabase::Current().Find<WeaponBase>(asset);
    weapon->entity = boss;
    Step();
    weapon->SetEnemyWeaponDamage(damage);
    auto* part = dynamic_cast<Part*>(weapon->Weapon_Skill_SKOP_List[1].Get());
    EXPECT_NE(part, nullptr) << asset;
    return part;
  }
  // Steps until `seconds` of game time have passed since `from`.
  void RunTo(double from, double seconds, float dt) {
    while (engine::Time::GameTime() - from < seconds - 1e-6) Step(dt);
  }
  // The HP changes a target was asked for, less the 0 redraws of its own start.
  static std::vector<int> Hits(const skilltest::Target& t) {
    std::vector<int> out;
    for (const skilltest::HpCall& c : t.calls)
      if (c.hp != 0) out.push_back(c.hp);
    return out;
  }
  static const skilltest::HpCall& FirstHit(const skilltest::Target& t) {
    for (const skilltest::HpCall& c : t.calls)
      if (c.hp != 0) return c;
    return t.calls.front();
  }
  skilltest::Fighter* boss = nullptr;
};

TEST_F(BossSkillTest, TheProjectileWaitsThenFliesAtTenAndComesBackAfterTheAfterPhase) {
  for (float mass : {10.0f, 200.0f}) {
    for (float dt : {1 / 60.0f, 1 / 30.0f}) {
      SCOPED_TRACE(testing::Message() << "mass " << mass << " dt " << dt);
      SetUp();
      auto* skill = MakeBoss<SBOP_BossQuarro_SkillFirst>("weapons/enemies/boss_quarro");
      ASSERT_NE(skill, nullptr);
      EXPECT_EQ(skill->SkillRange(), 7.0f);
      boss->mass = mass;
      boss->GetTransform().SetEulerAngles(Vector3{0, 90, 0});  // facing +x
      engine::Transform* home = skill->GetTransform().GetParent();
      const double start = engine::Time::GameTime();
      Use(*skill, *boss);
      Step(dt);
      EXPECT_EQ(skill->GetTransform().GetParent(), home) << "held on the boss for 0.3 s";
      EXPECT_GT(skill->GetTransform().GetPosition().x, 0.0f) << "already one step ahead";
      RunTo(start, 0.25, dt);
      EXPECT_FALSE(skill->IsThrown());
      RunTo(start, 0.4, dt);
      ASSERT_TRUE(skill->IsThrown());
      EXPECT_EQ(skill->GetTransform().GetParent(), nullptr);
      // Ten units a second through the rest of the active phase (to 0.9 s)
      // and through the after-phase (1.2 s to 1.8 s).
      for (const auto& [from, to] : {std::pair{0.45, 0.85}, std::pair{1.3, 1.7}}) {
        RunTo(start, from, dt);
        const double t0 = engine::Time::GameTime();
        const float x0 = skill->GetTransform().GetPosition().x;
        RunTo(start, to, dt);
        const float moved = skill->GetTransform().GetPosition().x - x0;
        EXPECT_NEAR(moved / static_cast<float>(engine::Time::GameTime() - t0), 10.0f, 0.05f) << from;
      }
      EXPECT_NEAR(skill->GetTransform().GetPosition().z, 0.0f, 1e-3f);
      RunTo(start, 2.0, dt);
      EXPECT_FALSE(skill->IsThrown());
      EXPECT_EQ(skill->GetTransform().GetParent(), home);
      EXPECT_EQ(skill->GetTransform().GetLocalPosition(), (Vector3{0, 0, 0}));
      EXPECT_TRUE(skill->GetIsSkillDone());
      TearDown();
    }
  }
}

TEST_F(BossSkillTest, TheProjectileHitsEveryoneItTouchesOncePerEntry) {
  auto* skill = MakeBoss<SBOP_BossQuarro_SkillFirst>("weapons/enemies/boss_quarro");
  skilltest::Target* player = MakeTarget("player", true);
  skilltest::Target* other = MakeTarget("other", true);
  Use(*skill, *boss);
  Steps(25);
  EXPECT_TRUE(skill->SkillCall(player, Vector3{0, 1, 2}, true, -1));
  EXPECT_TRUE(skill->SkillCall(other, Vector3{0, 1, 3}, true, -1)) << "the first hit does not stop it";
  EXPECT_TRUE(skill->SkillCall(player, Vector3{0, 1, 2}, false, -1));
  const int expected = DamageSkill_SO::SkillDamage(skill->shared_skill_base->damage_modifier, 20);
  EXPECT_EQ(Hits(*player), std::vector<int>{expected});
  EXPECT_EQ(Hits(*other), std::vector<int>{expected});
  EXPECT_EQ(FirstHit(*player).side, DamageSide::Left);
  EXPECT_FLOAT_EQ(FirstHit(*player).force, 10.0f);
  EXPECT_TRUE(skill->IsThrown() || skill->is_delay_done || !skill->GetIsSkillDone());
}

TEST_F(BossSkillTest, TheAreaStunsTicksEveryPointFortyFiveAndReleasesAtTheFullEnd) {
  for (float dt : {1 / 60.0f, 1 / 30.0f}) {
    SCOPED_TRACE(dt);
    SetUp();
    auto* skill = MakeBoss<SBOP_BossKingGorilla_SkillFirst>("weapons/enemies/boss_king_gorilla");
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->SkillRange(), 5.0f);
    skilltest::Target* player = MakeTarget("player", true);
    skilltest::Target* ally = MakeTarget("ally", false);  // another enemy caught by it
    const double start = engine::Time::GameTime();
    Use(*skill, *boss);
    RunTo(start, 0.5, dt);
    ASSERT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, true, -1));
    ASSERT_TRUE(skill->SkillCall(ally, Vector3{0, 1, -1}, true, -1));
    const int tick = DamageSkill_SO::SkillDamage(skill->shared_skill_base->damage_modifier, 20);
    ASSERT_LT(tick, 0);
    EXPECT_EQ(Hits(*player), std::vector<int>{tick}) << "the first tick comes at the entry";
    EXPECT_TRUE(player->IsStunt);
    EXPECT_TRUE(ally->IsStunt) << "another enemy is not spared the stun";
    EXPECT_EQ(skill->_targets_after_hit.size(), 2u);

    // Leaving releases nothing, and a second entry starts nothing new.
    EXPECT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, false, -1));
    RunTo(start, 1.2, dt);
    EXPECT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, true, -1));
    EXPECT_TRUE(player->IsStunt);
    EXPECT_EQ(skill->_targets_after_hit.size(), 2u);

    // Full end at 2.5 s: entry at 0.5, ticks at 0.5, 0.95, 1.4, 1.85 and 2.3.
    RunTo(start, 2.45, dt);
    EXPECT_TRUE(player->IsStunt);
    RunTo(start, 3.5, dt);
    EXPECT_EQ(Hits(*player), std::vector<int>(5, tick));
    EXPECT_EQ(player->CurrentHP(), 1000 + 5 * tick);
    EXPECT_EQ(ally->CurrentHP(), 1000) << "non-player on non-player does no damage";
    EXPECT_FALSE(player->IsStunt);
    EXPECT_FALSE(ally->IsStunt);
    EXPECT_TRUE(skill->_targets_after_hit.empty());
    EXPECT_FALSE(player->Entity_routines_dict.contains("boss")) << "the routine ended at its next tick";
    TearDown();
  }
}

TEST_F(BossSkillTest, TheAreaLiftsWhoeverItHoldsEveryFrame) {
  auto* skill = MakeBoss<SBOP_BossKingGorilla_SkillFirst>("weapons/enemies/boss_king_gorilla");
  skilltest::Target* player = MakeTarget("player", true);
  player->isAntiKnockback = false;
  player->mass = 1.0f;  // a lift of 2.05 / mass
  player->characterController = player->GetGameObject().AddComponent<engine::CharacterController>();
  Use(*skill, *boss);
  Steps(10);
  ASSERT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, true, -1));
  const float y0 = player->GetTransform().GetPosition().y;
  Steps(10);
  EXPECT_GT(player->GetTransform().GetPosition().y, y0);
}

// The lift comes on a 1/60 s grid of game time: at 30 fps a caught player
// must rise as far as at 60 fps, not half as far.
TEST_F(BossSkillTest, TheAreaLiftsAsFarAtAnyFrameLength) {
  float rise[2] = {0.0f, 0.0f};
  const float frames[2] = {1 / 60.0f, 1 / 30.0f};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(frames[i]);
    SetUp();
    auto* skill = MakeBoss<SBOP_BossKingGorilla_SkillFirst>("weapons/enemies/boss_king_gorilla");
    ASSERT_NE(skill, nullptr);
    skilltest::Target* player = MakeTarget("player", true);
    player->isAntiKnockback = false;
    player->mass = 1.0f;
    player->characterController = player->GetGameObject().AddComponent<engine::CharacterController>();
    const double start = engine::Time::GameTime();
    Use(*skill, *boss);
    RunTo(start, 0.2, frames[i]);
    ASSERT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, true, -1));
    const float y0 = player->GetTransform().GetPosition().y;
    RunTo(start, 1.2, frames[i]);
    rise[i] = player->GetTransform().GetPosition().y - y0;
    TearDown();
  }
  EXPECT_GT(rise[0], 0.0f);
  EXPECT_NEAR(rise[1], rise[0], 0.1f * rise[0]);
}

TEST_F(BossSkillTest, ACutShortAreaStillReleasesEveryoneItHeld) {
  auto* skill = MakeBoss<SBOP_BossKingGorilla_SkillFirst>("weapons/enemies/boss_king_gorilla");
  skilltest::Target* player = MakeTarget("player", true);
  Use(*skill, *boss);
  Steps(10);
  ASSERT_TRUE(skill->SkillCall(player, Vector3{0, 1, 1}, true, -1));
  ASSERT_TRUE(player->IsStunt);
  skill->CancelOrDoneSkill();  // the boss died mid-skill
  EXPECT_FALSE(player->IsStunt);
  EXPECT_TRUE(skill->_targets_after_hit.empty());
  const size_t ticks = player->calls.size();
  Steps(60);
  EXPECT_EQ(player->calls.size(), ticks) << "its damage over time ends with the use";
}

TEST_F(BossSkillTest, DamageOverTimeWhoseAttackerIsGoneEndsWithoutALastHit) {
  DamageSkill_SO damage;
  DamagePerSecondSkill_SO dot;
  skilltest::Fighter* caster = MakeFighter("caster", true);
  skilltest::JournalSkill* skill = LiveSkill(*caster, 20.0f);  // outlives the attacker
  skilltest::Fighter* attacker = MakeFighter("attacker", true);
  skilltest::Target* target = MakeTarget("target", false);
  dot.DamagePerSecond(skill, &damage, {0, 0, 0}, "attacker", true, attacker, target, {0, 1, 0}, -4.0f, 0.2f, {0, 0, 1},
                      skill, -1, {0, 0, 0}, false, -1.0f, true, -50.0f);
  Simulate(0.5f);
  ASSERT_EQ(target->Hits(), (std::vector<int>{-4, -4, -4}));
  engine::DestroyImmediate(&attacker->GetGameObject());
  Simulate(1.0f);
  EXPECT_EQ(target->Hits(), (std::vector<int>{-4, -4, -4})) << "no tick and no last hit without its attacker";
  EXPECT_FALSE(target->Entity_routines_dict.contains("attacker")) << "the key is free again";

  // The attacker still there: the skill's end brings the last hit.
  skilltest::Fighter* second = MakeFighter("second", true);
  skilltest::JournalSkill* shortSkill = LiveSkill(*second, 0.3f);
  dot.DamagePerSecond(shortSkill, &damage, {0, 0, 0}, "second", true, second, target, {0, 1, 0}, -4.0f, 0.2f, {0, 0, 1},
                      shortSkill, -1, {0, 0, 0}, false, -1.0f, true, -50.0f);
  Simulate(1.0f);
  EXPECT_EQ(target->Hits().back(), -50);
}

}  // namespace
}  // namespace enemytest
