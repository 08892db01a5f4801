// The island stat table applied per quest area, the nine enemy and boss
// weapon kinds (skills made free of mana, controllers, animation states, the
// shared normal attack taking the attack speed), and the enemy prefabs
// played in a small island fixture.

#include "EnemyTestFixture.h"

#include "Human/Enemy/EditorStatsManager.h"
#include "Human/Enemy/EnemyStatTable.h"
#include "Human/Enemy/enemy_jungle_0002.h"
#include "Human/Enemy/enemy_jungle_0003.h"
#include "Human/Enemy/enemy_pirate_0001.h"
#include "Human/Enemy/enemy_pirate_0002.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Skills/SO_PracticeSkill.h"
#include "Weapons/BossKingGorilla.h"
#include "Weapons/BossQuarro.h"
#include "Weapons/EnemyHandCombat.h"
#include "Weapons/bossDungeon0001.h"
#include "Weapons/bossDungeon0002.h"
#include "Weapons/bossDungeon0003.h"
#include "Weapons/bossDungeon0004.h"
#include "Weapons/enemyDungeon0001.h"
#include "Weapons/enemyDungeon0002.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/PrefabLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// Checks enemy numbers and enemy weapons from data up to running prefabs. The first group fills or
// loads a stat table, hands it to an EditorStatsManager and reads the result back from the
// enemies. The second builds weapon kinds, binds them through a WeaponObjectPart and inspects its
// four skill slots and the animation state lookup. The last instantiates enemy prefabs under one
// inactive island, wires spawner and stats, then activates it and runs through death and return.
// Wiring comes before activation or the first stepped frame wherever the outcome depends on what a
// component sees when it starts.
class StatsTest : public EnemyFixture {};

// Walks the quest values 0 to 7 in order, so a missing row stops the test at the area named by the
// trace. Equal minimum and maximum rewards are allowed, since the range checks use less-or-equal.
TEST_F(StatsTest, TheContentTableHoldsEveryQuestAreaWithUsableValues) {
  auto* table = engine::AssetDatabase::Current().Find<EnemyStatTable>("enemies/IslandEnemyStats");
  ASSERT_NE(table, nullptr);
  // Starting at 0 makes the first comparison demand a positive hp; after that each area must have
  // strictly more hp than the one before, so two equal rows fail.
  int previousHp = 0;
  for (int q = 0; q <= 7; ++q) {
    SCOPED_TRACE(q);
    const EnemyStat* stat = table->Find(static_cast<QuestID>(q));
    ASSERT_NE(stat, nullptr);
    EXPECT_GT(stat->attack_speed, 0.0f);
    EXPECT_GT(stat->hp, previousHp) << "later areas are harder";
    EXPECT_LE(stat->exp_min, stat->exp_max);
    EXPECT_LE(stat->gold_min, stat->gold_max);
    previousHp = stat->hp;
  }
}

TEST_F(StatsTest, EachQuestAreaGetsItsRowAndTheVillagesUseTheJungleKinds) {
  auto* table = engine::AssetDatabase::Current().Create<EnemyStatTable>("test/stats");
  // Every field is derived from q so that a row landing on the wrong area shows up. For q = 3 the
  // row is hp 400, damage 4, attack speed 1, exp 3 to 13 and gold 3 to 8.
  for (int q = 0; q <= 7; ++q) {
    table->entries.push_back({static_cast<QuestID>(q), EnemyStat(100 * (q + 1), q + 1, 1.0f, q, q + 10, q, q + 5)});
  }
  auto* manager = Make("stats")->AddComponent<EditorStatsManager>();
  manager->enemies = table;
  // Two enemies share this list to show that a row reaches each member and not just the first.
  manager->enemies_pirate_0001 = {MakeEnemy<enemy_pirate_0001>("p1a"), MakeEnemy<enemy_pirate_0001>("p1b")};
  manager->enemies_pirate_0002 = {MakeEnemy<enemy_pirate_0002>("p2")};
  manager->enemies_jungle_0001 = {MakeEnemy<enemy_jungle_0001>("j1")};
  manager->enemies_jungle_0002 = {MakeEnemy<enemy_jungle_0002>("j2")};
  manager->enemies_jungle_0003 = {MakeEnemy<enemy_jungle_0003>("j3")};
  // The three village lists take jungle classes: the first two hold enemy_jungle_0002 and the
  // third enemy_jungle_0003. They still need their own quest rows, so the same class ends up with
  // different stats depending on the list it is in.
  manager->enemies_pirate_village_0001 = {MakeEnemy<enemy_jungle_0002>("v1")};
  manager->enemies_pirate_village_0002 = {MakeEnemy<enemy_jungle_0002>("v2")};
  manager->enemies_pirate_village_0003 = {MakeEnemy<enemy_jungle_0003>("v3")};
  // Called directly, so the result doesn't depend on the manager's own first frame, which the next
  // test covers.
  manager->ApplyStats();
  for (int q = 0; q <= 7; ++q) {
    SCOPED_TRACE(q);
    const std::vector<EnemyBase*> area = manager->EnemiesOf(static_cast<QuestID>(q));
    // An empty area would let the inner loop pass without checking anything, so it has to fail
    // here.
    ASSERT_FALSE(area.empty());
    for (EnemyBase* e : area) {
      EXPECT_EQ(e->MaxHP(), 100 * (q + 1));
      // Current hp has to follow the new maximum; otherwise an enemy would begin the fight with
      // the hp it had before the row was applied.
      EXPECT_EQ(e->CurrentHP(), 100 * (q + 1));
      EXPECT_EQ(Weapon(*e).weaponCurrentDamage, q + 1);
      EXPECT_EQ(e->entityExpMax, q + 10);
      EXPECT_EQ(e->entityGoldMax, q + 5);
    }
  }
  EXPECT_EQ(manager->EnemiesOf(QuestID::pirate_starter_1).size(), 2u);
}

TEST_F(StatsTest, UnknownKeysAreIgnoredAndARepeatedRowIsReportedWithTheFirstCounting) {
  engine::LogCapture capture;
  auto* table = engine::AssetDatabase::Current().Create<EnemyStatTable>("test/stats");
  // Row 0 is the one that counts for jungle_1. Row 1 has a key that belongs to no area, row 2
  // repeats jungle_1 with hp 5, and row 3 has a negative attack speed but an otherwise usable hp
  // of 80.
  table->entries = {{QuestID::jungle_1, EnemyStat(70, 3, 1.0f, 1, 2, 1, 2)},
                    {static_cast<QuestID>(42), EnemyStat(9999, 99, 1.0f, 1, 2, 1, 2)},
                    {QuestID::jungle_1, EnemyStat(5, 1, 1.0f, 1, 2, 1, 2)},
                    {QuestID::jungle_2, EnemyStat(80, 4, -2.0f, 1, 2, 1, 2)}};
  // The rows were filled in after Create, so the table's check is run by hand on the finished
  // list.
  table->OnEnable();
  EXPECT_TRUE(capture.Contains("entries[2]': quest 2 is already listed at entries[0]"));
  EXPECT_TRUE(capture.Contains("entries[3].stat.attack_speed': -2 is not above 0"));
  auto* j1 = MakeEnemy<enemy_jungle_0001>("j1");
  auto* j2 = MakeEnemy<enemy_jungle_0002>("j2");
  engine::GameObject* go = Make("stats");
  // The manager is added to an inactive object so that it can't start before its table and lists
  // are set.
  go->SetActive(false);
  auto* manager = go->AddComponent<EditorStatsManager>();
  manager->enemies = table;
  manager->enemies_jungle_0001 = {j1};
  manager->enemies_jungle_0002 = {j2};
  go->SetActive(true);
  Step();  // the manager's first frame applies the table
  // 70 comes from the first jungle_1 row; 5 would mean the repeated row had replaced it.
  EXPECT_EQ(j1->MaxHP(), 70);
  // The reported attack speed doesn't discard the row: its hp still reaches the enemy.
  EXPECT_EQ(j2->MaxHP(), 80);
}

TEST_F(StatsTest, ARowThatWouldBreakItsEnemiesIsReportedByFieldAtLoad) {
  engine::LogCapture capture;
  auto* table = engine::AssetDatabase::Current().Create<EnemyStatTable>("test/broken-stats");
  // Rows 0 to 3 each break a single rule: hp 0, damage -3, exp_min -1, and gold_min 5 above
  // gold_max 2. Row 4 is the sound control, so a check that complained about every row would be
  // caught.
  table->entries = {{QuestID::jungle_1, EnemyStat(0, 3, 1.0f, 1, 2, 1, 2)},
                    {QuestID::jungle_2, EnemyStat(70, -3, 1.0f, 1, 2, 1, 2)},
                    {QuestID::jungle_3, EnemyStat(70, 3, 1.0f, -1, 2, 1, 2)},
                    {QuestID::pirate_starter_1, EnemyStat(70, 3, 1.0f, 1, 2, 5, 2)},
                    {QuestID::pirate_starter_2, EnemyStat(70, 3, 1.0f, 1, 2, 1, 2)}};
  table->OnEnable();
  // The full message is matched once, with asset name, type and field path; the checks below match
  // only the part from the field onward.
  EXPECT_TRUE(capture.Contains("broken-stats: EnemyStatTable, field 'entries[0].stat.hp': 0 is not above 0"));
  EXPECT_TRUE(capture.Contains("field 'entries[1].stat.damage': -3 is below 0"));
  EXPECT_TRUE(capture.Contains("field 'entries[2].stat.exp_min': -1 is below 0"));
  EXPECT_TRUE(capture.Contains("field 'entries[3].stat.gold_max': 2 is below gold_min 5"));
  EXPECT_FALSE(capture.Contains("entries[4]")) << "a sound row says nothing";
}

TEST_F(StatsTest, StatsAppliedBeforeAnEnemysFirstFrameAreNotLostToIt) {
  auto* table = engine::AssetDatabase::Current().Create<EnemyStatTable>("test/stats");
  table->entries = {{QuestID::pirate_starter_1, EnemyStat(64, 3, 1.0f, 1, 2, 1, 2)}};
  engine::GameObject* root = Make("island");
  // Manager and enemy sit under one inactive root, so both come alive together and have their
  // first frame in the same Step. If the enemy's own start-up set its hp again after the table was
  // applied, the 64 checked below would be lost.
  root->SetActive(false);
  auto* manager = root->AddComponent<EditorStatsManager>();
  manager->enemies = table;
  auto* enemy = Make("fresh", root)->AddComponent<enemy_pirate_0001>();
  manager->enemies_pirate_0001 = {enemy};
  root->SetActive(true);
  Step();
  EXPECT_EQ(enemy->MaxHP(), 64);
  EXPECT_EQ(enemy->CurrentHP(), 64);
}

// --- Weapon kinds ------------------------------------------------------------

struct KindCase {
  const char* name;
  // A factory rather than an instance, because the table is copied around while each weapon kind
  // must be a fresh object with a single owner.
  std::function<std::unique_ptr<EnemyWeaponKind>()> make;
  WeaponBase::WeaponType type;
  size_t skills;
  std::vector<std::string> states;
};

std::vector<KindCase> Kinds() {
  // The argument is used only for its type. The inner lambda names it inside decltype alone, so
  // nothing is captured and each call constructs a new default object of that type.
  auto of = [](auto tag) { return [] { return std::unique_ptr<EnemyWeaponKind>(new decltype(tag)()); }; };
  using T = WeaponBase::WeaponType;
  // The order of the state names matters. For bossDungeon0002, index 0 is "attack", index 4 is
  // "leap_slam_05", and index 5 is already past the end and must give an empty name.
  return {
      {"BossQuarro",
       of(BossQuarro{}),
       T::Sword,
       2,
       {"sword_cutlass_atk1", "sword_cutlass_atk2", "sword_cutlass_atk3", "sword_cutlass_atk4", "AirSlash"}},
      {"BossKingGorilla",
       of(BossKingGorilla{}),
       T::Hand,
       2,
       {"hand_cb_atk1", "hand_cb_atk2", "hand_cb_atk3", "hand_cb_atk4", "Slamp"}},
      {"bossDungeon0001", of(bossDungeon0001{}), T::Hand, 2, {"attack", "skill"}},
      {"bossDungeon0002",
       of(bossDungeon0002{}),
       T::Hand,
       3,
       {"attack", "skill_2", "leap_slam_01", "leap_slam_04", "leap_slam_05"}},
      {"bossDungeon0003", of(bossDungeon0003{}), T::Hand, 2, {"attack", "skill"}},
      {"bossDungeon0004",
       of(bossDungeon0004{}),
       T::Hand,
       2,
       {"attack", "jump_slam_01", "jump_slam_03", "jump_slam_04"}},
      {"enemyDungeon0001", of(enemyDungeon0001{}), T::Sword, 1, {"attack", "attack_2"}},
      {"enemyDungeon0002", of(enemyDungeon0002{}), T::Hand, 1, {"attack", "attack_2"}},
      {"EnemyHandCombat",
       of(EnemyHandCombat{}),
       T::Hand,
       1,
       {"hand_cb_atk1", "hand_cb_atk2", "hand_cb_atk3", "hand_cb_atk4"}},
  };
}

class WeaponKindTest : public EnemyFixture {
 protected:
  // Makes a skill definition with a chosen mana cost, borrowing the holding object and hitbox type
  // from the content's PracticeStrike so that a skill object can be built from it. The asset
  // database takes ownership under "test/" plus the id, so the raw pointer is taken before the
  // move and stays usable only as long as the database keeps the asset.
  SO_PracticeSkill* Definition(const std::string& id, int mana) {
    auto* base = engine::AssetDatabase::Current().Find<SO_PracticeSkill>("skills/PracticeStrike");
    auto made = std::make_unique<SO_PracticeSkill>();
    SO_PracticeSkill* d = made.get();
    d->skill_holding_object = base->skill_holding_object;
    d->hitboxType = base->hitboxType;
    d->skill_mana_cost = mana;
    d->animation_end_time = 0.4f;
    d->animation_fullEnd_time = 0.6f;
    d->animation_delayFullEnd_time = 0.9f;
    engine::AssetDatabase::Current().Adopt(std::move(made), "test/" + id);
    return d;
  }
  // Owns the kinds for the whole test, because weapon parts keep plain pointers to them. Each kind
  // is a separate allocation, so growing the vector doesn't move the ones already in use.
  std::vector<std::unique_ptr<EnemyWeaponKind>> kinds;
};

TEST_F(WeaponKindTest, EveryKindBindsItsSkillsFreeOfManaWithItsTypeAndController) {
  auto* controller = engine::AssetDatabase::Current().Find<CharacterControllerScriptBase>("characters/CC_Hand");
  // All three costs are above zero, so a mana cost of 0 on the made skill can't simply have been
  // copied from its definition.
  SO_PracticeSkill* defs[3] = {Definition("normal", 7), Definition("first", 20), Definition("second", 30)};
  for (const KindCase& c : Kinds()) {
    SCOPED_TRACE(c.name);
    kinds.push_back(c.make());
    EnemyWeaponKind& kind = *kinds.back();
    kind._unique_animatorController = controller;
    // Every kind gets all three definitions, even those that use one. EnemyHandCombat must
    // therefore leave slots 1 to 3 empty although _skillFirst and _skillSecond are set.
    kind._normalAttack = defs[0];
    kind._skillFirst = defs[1];
    kind._skillSecond = defs[2];
    auto* enemy = MakeEnemy(std::string(c.name) + "-holder", "");
    auto* weapon = Make(std::string(c.name) + "-weapon", &enemy->GetGameObject())->AddComponent<WeaponObjectPart>();
    weapon->weaponBase = &kind;
    weapon->entity = enemy;
    // The weapon's kind and holder are set before this frame; the slots are read after it.
    Step();
    EXPECT_EQ(kind.weaponType, c.type);
    EXPECT_EQ(kind.WeaponSlotIndex, WeaponBase::GetWeaponTypeSlot(c.type));
    EXPECT_EQ(kind.unique_animatorController.Get(), controller);
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      // Slots fill from the front without gaps. With skills at 2, slots 0 and 1 hold the normal
      // and first skill, while 2 and 3 must be null in both lists.
      const bool listed = i < c.skills;
      EXPECT_EQ(weapon->Weapon_Skill_SO_List[i].Get(), listed ? defs[i] : nullptr);
      SkillBaseObjectPart* made = weapon->Weapon_Skill_SKOP_List[i].Get();
      // Compares presence with expectation in both directions, so a surplus skill fails as well as
      // a missing one. Expected empty slots then skip the checks that would dereference them.
      ASSERT_EQ(made != nullptr, listed);
      if (!made) continue;
      EXPECT_EQ(made->mana_cost, 0) << "enemies never pay mana";
      EXPECT_EQ(made->entityBase.Get(), enemy);
      EXPECT_FALSE(made->skillJoystick);
    }
    for (size_t i = 0; i < c.states.size(); ++i) EXPECT_EQ(kind.StateFor(static_cast<int>(i)), c.states[i]);
    EXPECT_TRUE(kind.StateFor(static_cast<int>(c.states.size())).empty()) << "past the table plays nothing";
    EXPECT_TRUE(kind.StateFor(-1).empty());
    // Taking it in hand binds nothing and moves no model.
    enemy->weapon_object = weapon;
    kind.HoldWeapon(*weapon, weapon->Weapon_Skill_SKOP_List, WeaponButtons{}, false, -1.0f);
    EXPECT_EQ(enemy->Entity_weaponHolding.Get(), weapon);
    EXPECT_EQ(enemy->animatorController.Get(), controller);
  }
}

// The attack speed is written into the skill definition itself, not into the weapon kind. Two
// kinds pointing at one definition therefore read the same time, and the latest write wins.
TEST_F(WeaponKindTest, TheLastAttackSpeedAppliedDecidesASharedNormalAttack) {
  SO_PracticeSkill* shared = Definition("shared", 0);
  kinds.push_back(std::make_unique<EnemyHandCombat>());
  kinds.push_back(std::make_unique<BossKingGorilla>());
  for (auto& k : kinds) k->_normalAttack = shared;
  // Read before any write, so the last check compares against the untouched value.
  const float delayFullEnd = shared->animation_delayFullEnd_time;
  // The argument is the duration of one attack, 1 divided by attack speed: speed 2 gives 0.5
  // seconds, and speed 0.5 below gives 2 seconds.
  kinds[0]->SetNormalAttackAnimationFullEndTime(1.0f / 2.0f);
  EXPECT_FLOAT_EQ(kinds[1]->GetNormalAttackAnimationFullEndTime(), 0.5f);
  kinds[1]->SetNormalAttackAnimationFullEndTime(1.0f / 0.5f);
  for (auto& k : kinds) EXPECT_FLOAT_EQ(k->GetNormalAttackAnimationFullEndTime(), 2.0f);
  // The plain end time is moved along with the full end time, from the 0.4 set in Definition to
  // 2.0.
  EXPECT_FLOAT_EQ(shared->animation_end_time, 2.0f);
  EXPECT_EQ(shared->animation_delayFullEnd_time, delayFullEnd) << "only the two end times change";
}

TEST_F(WeaponKindTest, TheContentWeaponsBindTheirSkills) {
  struct Case {
    const char* id;
    std::vector<std::string> skills;
  };
  for (const Case& c :
       {Case{"weapons/enemies/enemy_hand_0001", {"IslandEnemyNormalAttack"}},
        Case{"weapons/enemies/boss_quarro", {"BossQuarroNormalAttack", "BossQuarroSkillFirst"}},
        Case{"weapons/enemies/boss_king_gorilla", {"BossKingGorillaNormalAttack", "SO_BossKingGorilla_SkillFirst"}}}) {
    SCOPED_TRACE(c.id);
    // The weapon id is part of the holder's name, which keeps the two bosses apart although both
    // have two skills.
    auto* enemy = MakeEnemy(std::string("holder-") + std::to_string(c.skills.size()) + c.id, c.id);
    for (size_t i = 0; i < 4; ++i) {
      SkillBaseObjectPart* made = Weapon(*enemy).Weapon_Skill_SKOP_List[i].Get();
      // The skill names are listed in slot order, so a skill bound to the wrong slot fails as
      // surely as one that is absent.
      ASSERT_EQ(made != nullptr, i < c.skills.size()) << i;
      if (!made) continue;
      EXPECT_EQ(made->shared_skill_base->GetName(), c.skills[i]);
      EXPECT_FALSE(made->shared_skill_base->IsSwitchedOff()) << made->shared_skill_base->SwitchOffReason();
      EXPECT_EQ(made->mana_cost, 0);
    }
  }
}

// --- The prefabs in a small island -------------------------------------------

class EnemyPrefabTest : public EnemyFixture {};

// Follows each prefab through start, death and return. Ordinary enemies are back at their spawn
// points by the first check, while bosses are still away and return only by the last one.
TEST_F(EnemyPrefabTest, EveryEnemyPrefabStartsWiredTakesItsStatsAndComesBack) {
  const char* names[] = {"enemy_pirate_0001", "enemy_pirate_0002",  "enemy_jungle_0001",  "enemy_jungle_0002",
                         "enemy_jungle_0003", "enemy_village_0001", "enemy_village_0002", "enemy_village_0003",
                         "BossQuarro",        "BossKingGorilla"};
  MakePlayer();
  engine::LogCapture capture(engine::LogLevel::Warning);
  engine::GameObject* island = Make("island");
  // Instances created under an inactive island stay dormant, so ids, spawner and stat lists can be
  // set before anything starts.
  island->SetActive(false);
  auto* spawner = Make("spawner", island)->AddComponent<EnemySpawner>();
  auto* stats = island->AddComponent<EditorStatsManager>();
  stats->enemies = engine::AssetDatabase::Current().Find<EnemyStatTable>("enemies/IslandEnemyStats");
  std::vector<EnemyBase*> enemies;
  int n = 0;
  for (const char* name : names) {
    engine::GameObject* prefab = engine::PrefabLibrary::Current().Get(std::string("enemies/") + name);
    ASSERT_NE(prefab, nullptr) << name;
    engine::GameObject* made = engine::Instantiate(*prefab, &island->GetTransform(), false);
    auto* enemy = made->GetComponent<EnemyBase>();
    ASSERT_NE(enemy, nullptr) << name;
    // The running number makes each id distinct within the island, whatever ids the prefabs carry.
    enemy->Entity_Unique_ID += "-" + std::to_string(n);
    enemy->enemySpawner = spawner;
    made->GetTransform().SetPosition(Vector3{static_cast<float>(n) * 3, 0, 0});
    engine::GameObject* point = Make(std::string("spawn-") + name, island);
    // Enemies start at z 0 and their spawn points lie at z 10, so a return to the spawn point can
    // be told from staying in place.
    point->GetTransform().SetPosition(Vector3{static_cast<float>(n) * 3, 0, 10});
    // Enemy and spawn point are pushed in the same pass, which keeps both lists equally long and
    // matched by index.
    spawner->enemies.push_back(enemy);
    spawner->spawn_pos.push_back(&point->GetTransform());
    enemies.push_back(enemy);
    ++n;
  }
  // The cast is unchecked and relies on index 2 of names being "enemy_jungle_0001"; reordering the
  // names means changing this index and the one in the hp check below.
  stats->enemies_jungle_0001 = {static_cast<enemy_jungle_0001*>(enemies[2])};
  island->SetActive(true);
  Step();
  // The streamed text is evaluated only when the check fails, so front() isn't called on an empty
  // record list in a passing run.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << capture.Records().front().text;
  EXPECT_EQ(enemies[2]->MaxHP(), 220) << "jungle_1's row";
  for (EnemyBase* enemy : enemies) {
    SCOPED_TRACE(enemy->Entity_Unique_ID);
    EXPECT_TRUE(enemy->weapon_object);
    EXPECT_EQ(enemy->weapon_object.Get(), enemy->enemySkillPool->enemy_weapon.Get());
    EXPECT_TRUE(enemy->fixed_head_pos);
    EXPECT_TRUE(enemy->_healthBar);
    ASSERT_TRUE(enemy->weapon_object->Weapon_Skill_SKOP_List[0]);
    EXPECT_EQ(enemy->weapon_object->Weapon_Skill_SKOP_List[0]->mana_cost, 0);
    // Slot 1 must be filled for bosses and empty for the others, so the boss flag and the number
    // of bound skills have to agree.
    EXPECT_EQ(static_cast<bool>(enemy->weapon_object->Weapon_Skill_SKOP_List[1]), enemy->IsBoss);
    // Gives every enemy the same small hp and fixed rewards of 1 before the kill, whatever its
    // prefab or stat row held.
    enemy->SetEnemyStat(30, 5, 1.0f, 1, 1, 1, 1);
    KillByPlayer(*enemy);
  }
  // After 6.7 seconds the ordinary enemies must be active again and the bosses must not.
  Simulate(1.5f + 5.2f);
  for (EnemyBase* enemy : enemies) {
    SCOPED_TRACE(enemy->Entity_Unique_ID);
    EXPECT_EQ(enemy->GetGameObject().ActiveSelf(), !enemy->IsBoss);
    if (!enemy->IsBoss) {
      EXPECT_FLOAT_EQ(enemy->GetTransform().GetPosition().z, 10.0f);
    }
  }
  // Another 55 seconds, run as 1100 frames of 0.05, brings the time since the kills to about 61.7
  // seconds, by which point the bosses must be back too.
  Simulate(55.0f, 0.05f);
  for (EnemyBase* enemy : enemies) EXPECT_TRUE(enemy->GetGameObject().ActiveSelf()) << enemy->Entity_Unique_ID;
}

}  // namespace
}  // namespace enemytest
