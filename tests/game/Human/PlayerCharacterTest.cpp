// The player with a saved record read through the real stores, on three
// islands whose spawn points lie where each scenario needs them.

#include "support/StorageFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "Dungeon/DungeonMainManager.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/SizeTabCollapseButton.h"
#include "Human/Enemy/TrainingTarget.h"
#include "Environment/AllLocations.h"
#include "Environment/IslandDetector.h"
#include "Human/Player/PlayerCharacter.h"
#include "Weapons/HandCombat_SO.h"
#include "Human/Player/PlayerRecordCheck.h"
#include "Human/Player/PlayerSceneLinks.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "Inventory/PlayerItemBagManager.h"
#include "Money/PlayerGoldManager.h"
#include "Items/ItemWeapon.h"
#include "Tutorial/TutorialManager.h"
#include "Weapons/WeaponBase.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "_GameManagers/DontDestroyGameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/persistence/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game;
using DataType = PlayerDataManager::DataType;

namespace {

// Takes the place of a game event and keeps a copy of each raised value in arrival order. A test
// can then check how many events went out and what each carried when it was raised, even if the
// player's state has changed since.
template <class T>
class Recorder final : public GameEventBaseOf<T> {
 public:
  std::vector<T> seen;
  void Raise(const T& value) override { seen.push_back(value); }
};

// Counts level-up tutorial starts. The override only counts and leaves isFirstLevelUp alone, so
// each later level-up outside a dungeon counts again unless a test sets that flag itself.
class Tutorials final : public TutorialManager {
 public:
  int levelUpTutorials = 0;
  void LevelUp_stateOne_start() override { ++levelUpTutorials; }
};

// Writes both directions into one list, so a test sees their order as well as how often each ran.
class SideTab final : public SizeTabCollapseButton {
 public:
  std::vector<std::string> moves;
  void Minimize() override { moves.push_back("fold"); }
  void Maximum() override { moves.push_back("unfold"); }
};

class Dungeon final : public DungeonMainManager {
 public:
  int failures = 0;
  void DungeonFailureDisplay() override { ++failures; }
};

constexpr engine::Vector3 kZero{0, 0, 0};

// A test that needs a saved record writes it first and then calls MakeWorld, whose closing Step
// loads it; without one the player starts from first-run values. The raw pointers refer to objects
// of the current world, so they go stale after NewWorld until MakeWorld sets them again.
class PlayerCharacterTest : public enginetest::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    // The manager gets only a raw pointer to this variable, so the fixture owns it and keeps it
    // across NewWorld.
    interval = std::make_unique<IntVariable>();
    interval->_value = 60;
    // Fixes the game's clock at noon, which makes ticket ages exact: the one in Record() was taken
    // at one in the morning and is eleven hours old.
    DontDestroyGameManager::LocalNowText = [] { return std::string("2026-12-28 12:00:00"); };
  }
  void TearDown() override {
    StorageFixture::TearDown();
    // The hook is static and outlives the fixture; left set, it would give the fixed time to
    // whatever runs next in this process.
    DontDestroyGameManager::LocalNowText = nullptr;
  }

  // The five attribute values all differ, so a load that swaps two of them shows up in the checks.
  // Tests that need bad or special values change a copy of this record.
  static PlayerData Record() {
    PlayerData d = PlayerDataManager::FirstRunPlayerData();
    d.level = 10;
    d.exp = 25;
    d.gold = 4000;
    d.ticket = 2;
    d.stat_point_available = 3;
    d.base_sp_melee = 4;
    d.base_sp_defense = 6;
    d.base_sp_sword = 5;
    d.base_sp_gun = 3;
    d.base_sp_fruit = 7;
    d.island_unlock_order = {true, true, false};
    d.combat_id = 41;
    d.last_island_spawn = {100, 0, 0};  // beside island 2's spawn point
    d.lastTimeFreeTicket = "2026-12-28 01:00:00";
    d.isGetFreeTicket = true;
    return d;
  }

  // The game manager, the world's islands and the player; the first frame loads the record
  // (after `beforeFirstFrame`, given the player, has placed what the scene holds besides).
  void MakeWorld(const std::function<void(PlayerCharacter&)>& beforeFirstFrame = {}) {
    // The manager sits on a held object so that its interval variable is already in place when the
    // object is released into the scene.
    engine::GameObject* root = world->CreateHeldGameObject("Game");
    manager = root->AddComponent<DontDestroyGameManager>();
    manager->max_time_delay_inter._variable = interval.get();
    world->ReleaseHeld(*root, world->CreateScene("MainMap"));

    locations = Make("Locations")->AddComponent<AllLocations>();
    const engine::Vector3 points[] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}};
    // Lets one loop fill three separately named fields. Index i means the same island in points,
    // slots and detectors, and it is also the order number that GetSpawnPointOrder returns: order
    // 1 is the point at x = 100.
    engine::Ref<engine::Transform>* slots[] = {&locations->spawn_island_1, &locations->spawn_island_2,
                                               &locations->spawn_island_3};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* spawn = Make("Spawn" + std::to_string(i));
      spawn->GetTransform().SetPosition(points[i]);
      *slots[i] = &spawn->GetTransform();
      detectors.push_back(Make("Island" + std::to_string(i))->AddComponent<IslandDetector>());
      locations->island_collider_detectors.push_back(detectors.back());
    }

    engine::GameObject* go = Make("Player");
    player = go->AddComponent<PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    wallet = go->AddComponent<PlayerGoldManager>();
    bag = go->AddComponent<PlayerItemBagManager>();
    bag->playerGoldManager = wallet;
    tutorials = go->AddComponent<Tutorials>();
    model = Make("Model", go);
    ratingTab = Make("RatingTab");
    ratingTab->SetActive(false);
    player->Entity_modelObject = model;
    player->playerItemBagManager = bag;
    player->spawn_locats = locations;
    player->tutorialManager = tutorials;
    player->rating_tab = ratingTab;
    player->level_up_event = &levelUps;
    player->combat_start_event = &combatStarts;
    player->event_stat_build = &statBuilds;
    player->event_reset = &resets;
    manager->player = player;
    if (beforeFirstFrame) beforeFirstFrame(*player);
    // Loading happens in this frame, so everything it writes to has to be wired by now: the wallet
    // for gold and tickets, the detectors for island flags, the spawn points for placement.
    Step();
  }

  // A second launch of the game: a fresh world over the same stores.
  void NewWorld() {
    // The new world is fully built before the assignment destroys the old one, so it is made
    // current only afterwards.
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    // MakeWorld appends to this list. Without the clear, detectors[1] would still point at an
    // island of the destroyed world.
    detectors.clear();
  }

  // The amount is a signed change, not a damage figure: Hit(-1) takes one point, and Hit(-100000)
  // kills at any max HP used here.
  bool Hit(int hp) { return player->ChangeCurrentHP(nullptr, hp, false, DamageSide::None, kZero, 10.0f); }
  engine::Vector3 Position() const { return player->GetTransform().GetPosition(); }

  std::unique_ptr<IntVariable> interval;
  DontDestroyGameManager* manager = nullptr;
  AllLocations* locations = nullptr;
  std::vector<IslandDetector*> detectors;
  PlayerCharacter* player = nullptr;
  PlayerGoldManager* wallet = nullptr;
  PlayerItemBagManager* bag = nullptr;
  Tutorials* tutorials = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* ratingTab = nullptr;
  Recorder<EventDataLevelUp> levelUps;
  Recorder<EventDataCombatStart> combatStarts;
  Recorder<EventDataStatsBuild> statBuilds;
  Recorder<EventDataStatsReset> resets;
};

TEST_F(PlayerCharacterTest, FirstFrameAppliesTheSavedRecord) {
  PlayerDataManager::SaveData(DataType::PlayerData, Record());
  MakeWorld();
  EXPECT_EQ(player->_levelCurrent, 10);
  EXPECT_EQ(player->_expCurrent, 25);
  EXPECT_EQ(player->_statPointAvailable, 3);
  // These six points set the max HP checked further down: 5 * 6 + 95 = 125.
  EXPECT_EQ(player->_sp_Defense, 6);
  EXPECT_EQ(player->_sp_Fruit, 7);
  EXPECT_EQ(wallet->current_gold, 4000);
  EXPECT_EQ(wallet->current_ticket, 2);
  EXPECT_EQ(manager->player_combat_id, 41);
  // Unlocked islands lose their trigger; locked ones keep it.
  EXPECT_TRUE(detectors[1]->isUnlocked);
  EXPECT_FALSE(detectors[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(detectors[2]->isUnlocked);
  EXPECT_TRUE(detectors[2]->GetGameObject().ActiveSelf());
  EXPECT_EQ(Position(), (engine::Vector3{100, 0, 0}));
  // The derived values follow the loaded points, and the player starts full.
  EXPECT_EQ(player->MaxHP(), 5 * 6 + 95);
  EXPECT_EQ(player->CurrentHP(), player->MaxHP());
  // Eleven hours since the last free ticket, which was taken.
  EXPECT_TRUE(player->isGotFreeTicket);
  EXPECT_FALSE(player->canGetFreeTicket);
  // Record() leaves the mastery lists as first-run data has them, so the dictionary should hold
  // one entry per first-run weapon.
  ASSERT_EQ(player->converted_weapon_mastery_dict.size(), PlayerDataManager::FirstRunWeaponIds().size());
}

// Values the store reads back as members of the record but that play cannot hold.
TEST_F(PlayerCharacterTest, HostileRecordIsMendedBeforeItIsApplied) {
  PlayerData d = Record();
  d.level = 0;
  d.gold = 2'000'000'000;
  d.ticket = 1'000'000;
  d.base_sp_defense = 0;
  d.base_sp_sword = 9'000;
  // Island 3 is open while island 1 is closed. The repair opens island 1 and leaves the other
  // flags, so island 3 may still be used for placement.
  d.island_unlock_order = {false, false, true};
  // Ten units from island 3's spawn point and ninety from island 1's. The player is put on the
  // spawn point itself, not back at the saved spot.
  d.last_island_spawn = {0, 0, 90};
  d.lastTimeFreeTicket = "not a date";
  PlayerDataManager::SaveData(DataType::PlayerData, d);
  // Repairs are logged while the first frame loads the record, so capturing has to begin before
  // MakeWorld.
  engine::LogCapture log;
  MakeWorld();
  EXPECT_EQ(player->_levelCurrent, 1);
  EXPECT_EQ(wallet->current_gold, PlayerRecordCheck::kMaxGold);
  EXPECT_EQ(wallet->current_ticket, PlayerRecordCheck::kMaxTicket);
  EXPECT_EQ(player->_sp_Defense, 1);
  EXPECT_EQ(player->_sp_Sword, 2551);
  // Follows from the mended defense rather than the saved zero: 5 * 1 + 95 = 100.
  EXPECT_EQ(player->MaxHP(), 100);
  EXPECT_EQ(player->CurrentHP(), 100);
  EXPECT_TRUE(detectors[0]->isUnlocked);
  EXPECT_FALSE(detectors[1]->isUnlocked);
  EXPECT_EQ(Position(), (engine::Vector3{0, 0, 100}));
  // The unreadable time is emptied, and an empty time offers a ticket even though the record says
  // one was taken.
  EXPECT_TRUE(player->canGetFreeTicket);
  // The quotes are part of the search text, so a field counts as reported only under its whole
  // name.
  for (const char* field : {"'level'", "'gold'", "'ticket'", "'base_sp_defense'", "'base_sp_sword'",
                            "'island_unlock_order'", "'lastTimeFreeTicket'"})
    EXPECT_TRUE(log.Contains(field)) << field;
}

TEST_F(PlayerCharacterTest, SaveAndReloadKeepWhatThePlayerEarned) {
  PlayerDataManager::SaveData(DataType::PlayerData, Record());
  MakeWorld();
  // Spends one of the three free points: sword goes from 5 to 6 and 2 points stay. The level-up on
  // the next line adds 3, which gives the 2 + 3 expected after the reload.
  player->AddStatPointToAttribute(AttributeName::Sword);
  player->AddExp(player->ExpNextLevel());
  wallet->AddPlayerGold(250, GoldChangeReason::kill_enemy);
  detectors[2]->isUnlocked = true;
  // Deliberately off the spawn point. After the reload the player stands at z = 100, because a
  // saved position only selects the island.
  player->GetTransform().SetPosition({0, 0, 90});
  manager->SaveAllData();
  Relaunch();

  // The second player has to get its values from the stores alone, so the world holding the first
  // one is dropped before the next MakeWorld.
  NewWorld();
  MakeWorld();
  EXPECT_EQ(player->_levelCurrent, 11);
  EXPECT_EQ(player->_sp_Sword, 6);
  EXPECT_EQ(player->_statPointAvailable, 2 + 3);
  EXPECT_EQ(wallet->current_gold, 4250);
  EXPECT_TRUE(detectors[2]->isUnlocked);
  EXPECT_EQ(Position(), (engine::Vector3{0, 0, 100}));
}

// The lookup point goes straight to GetSpawnPointOrder; the player is never moved there. The order
// counts from zero, and it can name a locked island, in which case the placement differs from that
// island's spawn point.
struct PlacementCase {
  engine::Vector3 from;
  bool island3Unlocked;
  int order;
  engine::Vector3 placedAt;
};

TEST_F(PlayerCharacterTest, PlacementPicksTheNearestUnlockedIsland) {
  MakeWorld();
  // Spawn points at (0,0,0), (100,0,0), (0,0,100); island 2 open.
  detectors[1]->isUnlocked = true;
  const PlacementCase cases[] = {
      {{50, 0, 0}, true, 0, {0, 0, 0}},      // equal to islands 1 and 2: the lower wins
      {{100, 0, 50}, true, 1, {100, 0, 0}},  // equal to islands 2 and 3: the lower wins
      {{0, 0, 99}, true, 2, {0, 0, 100}},    // island 3 and open
      {{0, 0, 99}, false, 2, {0, 0, 0}},     // island 3 but locked: island 1
      {{400, 0, 0}, true, 1, {100, 0, 0}},
  };
  // Lookup and placement are two steps, and only the second looks at the lock. From (0,0,99) the
  // distances are 99, about 140.7 and 1, so the order is 2 in both cases, but with island 3 locked
  // the player lands on island 1. Distance has no upper limit: from x = 400, island 2 wins at 300.
  for (const PlacementCase& c : cases) {
    detectors[2]->isUnlocked = c.island3Unlocked;
    const int order = player->GetSpawnPointOrder(c.from);
    EXPECT_EQ(order, c.order);
    player->SetPlayerLocationToIsland(order);
    EXPECT_EQ(Position(), c.placedAt) << c.from.x << "," << c.from.z;
  }
  // The position expected next is the one the last case left behind, so reordering the cases
  // changes it.
  player->SetPlayerLocationToIsland(7);
  EXPECT_EQ(Position(), (engine::Vector3{100, 0, 0})) << "an unknown island leaves the player where it is";
}

// Equal distances go to the lower order. From the origin the first layout gives 10, 10 and 20, so
// order 0; the second gives 20, 10 and 10, so order 1. The points move after the first frame,
// which also shows that the lookup reads them at each call.
TEST_F(PlayerCharacterTest, SpawnPointsAtTenTenTwentyPickIslandOne) {
  MakeWorld();
  locations->spawn_island_1->SetPosition({10, 0, 0});
  locations->spawn_island_2->SetPosition({-10, 0, 0});
  locations->spawn_island_3->SetPosition({0, 0, 20});
  EXPECT_EQ(player->GetSpawnPointOrder(kZero), 0);
  locations->spawn_island_1->SetPosition({20, 0, 0});
  locations->spawn_island_3->SetPosition({0, 0, 10});
  EXPECT_EQ(player->GetSpawnPointOrder(kZero), 1);
}

TEST_F(PlayerCharacterTest, LevelUpRefillsAndOpensTheRatingPromptAtItsLevels) {
  MakeWorld();  // no record: level 1
  std::vector<int> opened;
  // Runs from level 1 to 46, which is 45 level-ups, and goes one past the last expected prompt at
  // 45.
  while (player->_levelCurrent < 46) {
    // Closed again on each turn, so an open tab below can only come from this turn's level-up. The
    // popup flag is raised again for the same reason, since opening the prompt clears it.
    ratingTab->SetActive(false);
    manager->isCanShowPopupInter = true;
    // Health and mana are lowered first; at full values the checks for a refill would pass without
    // one.
    player->ChangeCurrentHP(nullptr, -50, false, DamageSide::None, kZero, 0.0f);
    player->ChangeCurrentMana(-50);
    player->AddExp(player->ExpNextLevel());
    EXPECT_EQ(player->CurrentHP(), player->MaxHP());
    EXPECT_EQ(player->CurrentMana(), player->MaxMana());
    if (ratingTab->ActiveSelf()) {
      opened.push_back(player->_levelCurrent);
      EXPECT_FALSE(manager->isCanShowPopupInter);
    }
  }
  EXPECT_EQ(opened, (std::vector<int>{5, 10, 15, 25, 35, 45}));
  ASSERT_EQ(levelUps.seen.size(), 45u);
  // The event carries the level just reached, so the first of the 45 says 2, not 1.
  EXPECT_EQ(levelUps.seen.front().level, 2);
  EXPECT_EQ(levelUps.seen.back().level, 46);
  EXPECT_EQ(tutorials->levelUpTutorials, 45);

  // Once rated, no prompt.
  manager->isRated = true;
  // Set directly so that the next level-up lands on 45, a level that opened the prompt in the loop
  // above.
  player->_levelCurrent = 44;
  ratingTab->SetActive(false);
  player->AddExp(player->ExpNextLevel());
  EXPECT_FALSE(ratingTab->ActiveSelf());
}

TEST_F(PlayerCharacterTest, LevelUpInADungeonShowsNoTutorialButStillRefills) {
  MakeWorld();
  player->PlayerEnterDungeon();
  Hit(-40);
  player->AddExp(player->ExpNextLevel());
  EXPECT_EQ(tutorials->levelUpTutorials, 0);
  EXPECT_EQ(player->CurrentHP(), player->MaxHP());
  // Set by hand because the counting override does not do it. With the flag still false, the
  // level-up after leaving the dungeon would raise the count to 1.
  tutorials->isFirstLevelUp = true;
  player->PlayerExitDungeon();
  player->AddExp(player->ExpNextLevel());
  EXPECT_EQ(tutorials->levelUpTutorials, 0) << "the tutorial already ran";
}

TEST_F(PlayerCharacterTest, StatBuildReportsBasePointsWithoutGun) {
  MakeWorld();
  // Exactly enough for the two spends below, each of which raises one event.
  player->_statPointAvailable = 2;
  player->_melee_ac_modify = 50;  // accessories are not reported
  player->AddStatPointToAttribute(AttributeName::Gun);
  player->AddStatPointToAttribute(AttributeName::Fruit);
  ASSERT_EQ(statBuilds.seen.size(), 2u);
  // Gun and fruit both stand at 2 by now, yet a single 2 appears: the fruit points in last place.
  // Neither the gun points nor the 50 from accessories show up.
  EXPECT_EQ(statBuilds.seen[1], (EventDataStatsBuild{1, 1, 1, 1, 2}));
}

TEST_F(PlayerCharacterTest, PaidResetNeedsAThousandGold) {
  PlayerDataManager::SaveData(DataType::PlayerData, Record());  // level 10
  MakeWorld();
  // One below the price, so the two halves of this test pin the exact limit: 999 is refused and
  // 1000 is accepted.
  wallet->RewriteCurrentGold(999);
  player->ResetStatPress(true);
  EXPECT_EQ(wallet->current_gold, 999);
  EXPECT_EQ(player->_sp_Defense, 6) << "too little gold: nothing happens";
  EXPECT_TRUE(resets.seen.empty());

  wallet->RewriteCurrentGold(1000);
  player->ResetStatPress(true);
  EXPECT_EQ(wallet->current_gold, 0);
  // The refund comes from the level, three points for each one after the first: (10 - 1) * 3 = 27.
  // It is not a sum of the points held, since this record has 3 free and 20 spent above the base,
  // which makes 23.
  EXPECT_EQ(player->_statPointAvailable, 27);
  for (int v : {player->_sp_Melee, player->_sp_Defense, player->_sp_Sword, player->_sp_Gun, player->_sp_Fruit})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(player->MaxHP(), 100);
  ASSERT_EQ(resets.seen.size(), 1u);
  EXPECT_EQ(resets.seen[0].level, 10);

  player->_levelCurrent = 1;
  // The wallet is empty here, so this reset can only succeed because passing false takes no
  // payment. At level 1 the refund is (1 - 1) * 3 = 0.
  player->ResetStatPress(false);
  EXPECT_EQ(player->_statPointAvailable, 0);
  EXPECT_EQ(resets.seen.size(), 2u);
}

TEST_F(PlayerCharacterTest, TwoHitsInOneCombatAdvanceTheCombatIdOnce) {
  PlayerDataManager::SaveData(DataType::PlayerData, Record());  // combat id 41
  MakeWorld();
  Hit(-1);
  Hit(-1);
  ASSERT_EQ(combatStarts.seen.size(), 2u);
  // The first hit sends 41 and then moves the id to 42. The second hit belongs to the same combat,
  // so it sends 42 and leaves the id there.
  EXPECT_EQ(combatStarts.seen[0].combat_id, 41) << "the first event is raised before the id advances";
  EXPECT_EQ(combatStarts.seen[1].combat_id, 42);
  EXPECT_EQ(manager->player_combat_id, 42);
  EXPECT_TRUE(manager->is_player_in_combat);
  EXPECT_TRUE(manager->combat_time_routine.IsRunning());
  // Longer than the few seconds a combat lasts after its last hit, so the next hit opens a new one
  // and moves the id to 43.
  Simulate(5.0f);
  EXPECT_FALSE(manager->is_player_in_combat);
  Hit(-1);
  EXPECT_EQ(manager->player_combat_id, 43);
}

TEST_F(PlayerCharacterTest, BarsShownInAFightAreHiddenFiveSecondsAfterIt) {
  MakeWorld();
  auto* lock = Make("Lock")->AddComponent<SelectAndLockTarget>();
  player->virtual_cameras = lock;
  Hit(-1);
  Simulate(4.5f);  // combat ends 3-4 s after the hit
  ASSERT_FALSE(player->isInCombat);
  // The five seconds run from the end of combat, not from the hit. At most 1.5 of them have passed
  // here, so the hiding is still waiting.
  EXPECT_TRUE(player->IsHideLockedBarsPending());
  // Put in by hand, so that the emptying of the list can be observed.
  lock->heathbarActivedList.push_back(player);
  Hit(-1);  // a new fight cancels the pending hiding
  EXPECT_FALSE(player->IsHideLockedBarsPending());
  while (player->isInCombat) Step();
  // The loop above stops on the very frame in which combat ends, so 4.9 falls just short of the
  // five seconds and the further 0.2 crosses them.
  Simulate(4.9f);
  EXPECT_EQ(lock->heathbarActivedList.size(), 1u);
  Simulate(0.2f);
  EXPECT_TRUE(lock->heathbarActivedList.empty());
}

struct RespawnCase {
  bool island2Unlocked;
  engine::Vector3 placedAt;
};

TEST_F(PlayerCharacterTest, DeathRespawnsOnTheNearestUnlockedIslandAfterOnePointOneSeconds) {
  // Each case gets its own world, so nothing from the first death carries over. The player dies 10
  // units from island 2; if that is locked, the respawn falls back to island 1 at 90.
  for (const RespawnCase c : {RespawnCase{true, {100, 0, 0}}, RespawnCase{false, {0, 0, 0}}}) {
    NewWorld();
    MakeWorld();
    detectors[1]->isUnlocked = c.island2Unlocked;
    player->GetTransform().SetPosition({90, 0, 0});
    // Gives the respawn a water state and running water damage to clear, which the checks at the
    // end look for.
    player->InWater = true;
    player->StartWaterDamage();
    Hit(-100000);
    ASSERT_TRUE(player->IsDeath);
    EXPECT_TRUE(player->IsRespawnPending());
    // Death has two stages. By 0.82 seconds the model is hidden but the body has not moved; 0.3
    // more makes 1.12, just past the 1.1 at which the player is placed and revived.
    Simulate(0.82f);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(Position(), (engine::Vector3{90, 0, 0}));
    Simulate(0.3f);
    EXPECT_FALSE(player->IsDeath);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(Position(), c.placedAt);
    EXPECT_GE(player->CurrentHP(), player->entityCurrentMaxHP);
    EXPECT_FALSE(player->InWater);
    EXPECT_FALSE(player->IsWaterDamageRunning());
    EXPECT_FALSE(player->isInCombat);
    EXPECT_FALSE(player->IsRespawnPending());
  }
}

TEST_F(PlayerCharacterTest, InADungeonDeathWaitsForReviveOrReturn) {
  MakeWorld();
  player->PlayerEnterDungeon();
  player->GetTransform().SetPosition({90, 0, 0});
  Hit(-100000);
  // Well past the 1.1 seconds after which a death outside a dungeon respawns by itself.
  Simulate(3.0f);
  EXPECT_TRUE(player->IsDeath);
  EXPECT_FALSE(player->IsRespawnPending());
  // Uses the given point as it is, with no island lookup. The second death therefore happens at
  // (5,0,5), about 7 units from island 1, and that is why the return to an island ends there.
  player->InstantRespawn({5, 0, 5});
  EXPECT_FALSE(player->IsDeath);
  EXPECT_EQ(Position(), (engine::Vector3{5, 0, 5}));
  Hit(-100000);
  player->InstantRespawnIsland();
  EXPECT_FALSE(player->IsDeath);
  EXPECT_EQ(Position(), kZero) << "island 1 is nearest";
}

TEST_F(PlayerCharacterTest, TheSideTabFoldsPerHitAndUnfoldsTwoSecondsAfterCombat) {
  MakeWorld();
  auto* tab = Make("SideTab")->AddComponent<SideTab>();
  player->sizeTabCollapseButton = tab;
  Hit(-1);
  Hit(-1);
  // Folding happens on each hit, even when the tab is already folded, and not once per fight.
  EXPECT_EQ(tab->moves, (std::vector<std::string>{"fold", "fold"}));
  while (player->isInCombat) Step();
  EXPECT_TRUE(player->IsUnfoldSideTabPending());
  // Stops just before the two seconds are over; the next 0.2 brings the total to 2.1 and the tab
  // unfolds once.
  Simulate(1.9f);
  EXPECT_EQ(tab->moves.size(), 2u);
  Simulate(0.2f);
  EXPECT_EQ(tab->moves.back(), "unfold");

  // In a dungeon the tab is the dungeon screens' business.
  tab->moves.clear();
  player->PlayerEnterDungeon();
  Hit(-1);
  while (player->isInCombat) Step();
  Simulate(3.0f);
  EXPECT_TRUE(tab->moves.empty());
}

TEST_F(PlayerCharacterTest, DeathInADungeonOpensTheFailureScreenOnce) {
  MakeWorld();
  auto* dungeon = Make("Dungeon")->AddComponent<Dungeon>();
  // The player reaches the dungeon through this static pointer. It is cleared at the end so that a
  // later test does not find a dungeon whose world is gone.
  DungeonMainManager::instance = dungeon;
  player->PlayerEnterDungeon();
  Hit(-100000);
  Hit(-100000);  // a hit on the dead player is no second death
  EXPECT_EQ(dungeon->failures, 1);
  DungeonMainManager::instance = nullptr;
}

TEST_F(PlayerCharacterTest, HudGroupsShowExactlyWhenAsked) {
  MakeWorld();
  engine::GameObject* skills = Make("Skills");
  engine::GameObject* weapons = Make("Weapons");
  player->SkillUIObject = skills;
  player->WeaponUIObject = weapons;
  // Hiding comes first so that showing has to make a real change.
  player->ShowHideSkillUI(false);
  player->ShowHideWeaponUI(false);
  EXPECT_FALSE(skills->ActiveSelf());
  EXPECT_FALSE(weapons->ActiveSelf());
  player->ShowHideSkillUI(true);
  player->ShowHideWeaponUI(true);
  EXPECT_TRUE(skills->ActiveSelf());
  EXPECT_TRUE(weapons->ActiveSelf());
}

// A placed player prefab gets the scene's HUD links before its first frame;
// what the player already holds stays.
TEST_F(PlayerCharacterTest, SceneLinksFillOnlyWhatThePlayerLacks) {
  MakeWorld();
  engine::GameObject* held = Make("Own Weapon Slots");
  player->WeaponUIObject = held;
  // Held while its fields are filled, because the links are passed on once the object is released.
  engine::GameObject* linksObject = world->CreateHeldGameObject("Links");
  auto* links = linksObject->AddComponent<PlayerSceneLinks>();
  links->player = player;
  links->dash_dynamic_skill = Make("Dash Slot")->AddComponent<DynamicSkill>();
  links->dash_joystick = Make("Dash Stick")->AddComponent<JoystickBase>();
  links->SkillUIObject = Make("Skills");
  links->WeaponUIObject = Make("Weapons");
  world->ReleaseHeld(*linksObject, *player->GetGameObject().GetScene());
  EXPECT_EQ(player->dash_dynamic_skill.Get(), links->dash_dynamic_skill.Get());
  EXPECT_EQ(player->dash_joystick.Get(), links->dash_joystick.Get());
  EXPECT_EQ(player->SkillUIObject.Get(), links->SkillUIObject.Get());
  EXPECT_EQ(player->WeaponUIObject.Get(), held) << "kept";

  // Without a player it says so and changes nothing.
  engine::LogCapture capture;
  Make("Unlinked")->AddComponent<PlayerSceneLinks>();
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_NE(capture.Records()[0].text.find("PlayerSceneLinks, field 'player'"), std::string::npos);
}

TEST_F(PlayerCharacterTest, TheIslandLookupPlaysThatIslandsMusic) {
  MakeWorld();
  engine::GameObject* go = Make("Music");
  auto* music = go->AddComponent<BGMusicManager>();
  music->source = go->AddComponent<engine::AudioSource>();
  for (const char* island : {"starter", "jungle", "village"}) {
    auto clip = std::make_unique<engine::AudioClip>(island, 30.0f);
    // The pointer is taken before the clip is moved away. The asset database then owns the clip
    // and keeps it alive for the music list.
    music->clips.push_back(clip.get());
    engine::AssetDatabase::Current().Adopt(std::move(clip), std::string("test/") + island);
  }
  player->bgm = music;
  // The lookup also changes the music, using the order as the clip index. From z = 80 the
  // distances are 80, about 128 and 20, so clip 2 is chosen.
  EXPECT_EQ(player->GetSpawnPointOrder({0, 0, 80}), 2);
  EXPECT_EQ(music->current_order, 2);
  EXPECT_EQ(player->GetSpawnPointOrder({80, 0, 0}), 1);
  EXPECT_EQ(music->current_order, 1);
}

TEST_F(PlayerCharacterTest, InWaterTheBodyIsDrawnIntoTheDepthCameraOnce) {
  MakeWorld();
  auto* depth = Make("Depth")->AddComponent<CameraDepthCapture>();
  engine::GameObject* body = Make("Body", &player->GetGameObject());
  player->depthCapture = depth;
  player->player_body = body;
  player->EntityInWater();
  player->EntityInWater();
  EXPECT_TRUE(depth->Contains(body));
  EXPECT_EQ(depth->objects.size(), 1u);
  player->EntityOutWater();
  EXPECT_FALSE(depth->Contains(body));
  player->EntityOutWater();  // leaving twice is harmless
  EXPECT_TRUE(depth->objects.empty());
}

TEST_F(PlayerCharacterTest, SavedMasteryReachesTheBagsWeaponsByItemId) {
  // The three mastery lists run in parallel, matched by index: sword_a has level 12 and exp 70,
  // axe_b has level 3 and exp 5.
  PlayerData d = Record();
  d.weaponsMastery_unique_id = {"sword_a", "axe_b"};
  d.weaponsMastery_level = {12, 3};
  d.weaponsMastery_exp = {70, 5};
  PlayerDataManager::SaveData(DataType::PlayerData, d);
  // The bag and its weapons exist before MakeWorld, because the first frame looks for the bag and
  // hands out the saved mastery.
  engine::GameObject* bagObject = Make("Weapon Bag");
  auto* weaponBag = bagObject->AddComponent<DontDestroyPlayerWeaponBag>();
  auto* sword = Make("Sword")->AddComponent<WeaponObjectPart>();
  auto* spear = Make("Spear")->AddComponent<WeaponObjectPart>();
  spear->RewriteWeaponMasteryLevelExp(8, 9);
  weaponBag->PlayerWeaponDict["sword_a"] = sword;
  weaponBag->PlayerWeaponDict["spear_c"] = spear;
  MakeWorld();
  EXPECT_EQ(player->playerWeaponBag.Get(), weaponBag) << "the kept bag is found";
  EXPECT_EQ(sword->_weaponMasteryLevelCurrent, 12);
  EXPECT_EQ(sword->_weaponExpCurrent, 70);
  EXPECT_EQ(spear->_weaponMasteryLevelCurrent, 8) << "a weapon without a saved entry keeps its mastery";
  // The bag holds no axe_b, but its saved entry stays in the dictionary instead of being dropped.
  EXPECT_EQ(player->converted_weapon_mastery_dict.at("axe_b").level, 3);
  EXPECT_EQ(weaponBag->GetWeaponObjectPart("sword_a"), sword);
  EXPECT_EQ(weaponBag->GetWeaponObjectPart("nothing"), nullptr);
}

TEST_F(PlayerCharacterTest, OnlyTheFirstWeaponBagIsKept) {
  auto* first = Make("Bag A")->AddComponent<DontDestroyPlayerWeaponBag>();
  // Kept as a Ref because this component gets destroyed: the Ref then tests false, where a raw
  // pointer would dangle.
  engine::Ref<DontDestroyPlayerWeaponBag> secondRef(Make("Bag B")->AddComponent<DontDestroyPlayerWeaponBag>());
  Step();
  EXPECT_EQ(DontDestroyPlayerWeaponBag::instance.Get(), first);
  Step();
  EXPECT_FALSE(secondRef) << "a second bag destroys itself";
  EXPECT_EQ(first->GetGameObject().GetScene(), &world->GetDontDestroyOnLoadScene());
}

TEST_F(PlayerCharacterTest, TheBagKeysItsWeaponsByTheirItemIds) {
  // Weapons and definitions are given raw pointers only, so this list owns the assets until the
  // test ends. Moving a unique_ptr into it leaves the object's address unchanged.
  std::vector<std::unique_ptr<engine::Object>> assets;
  auto definitionFor = [&](const std::string& id) {
    auto item = std::make_unique<ItemWeapon>();
    item->unique_item_id = id;
    auto definition = std::make_unique<HandCombat_SO>();
    definition->weapon_ui_so = item.get();
    WeaponBase* raw = definition.get();
    assets.push_back(std::move(item));
    assets.push_back(std::move(definition));
    return raw;
  };
  auto* sword = Make("Sword")->AddComponent<WeaponObjectPart>();
  auto* swordCopy = Make("Sword copy")->AddComponent<WeaponObjectPart>();
  auto* bare = Make("No record")->AddComponent<WeaponObjectPart>();
  sword->weaponBase = definitionFor("sword_a");
  swordCopy->weaponBase = definitionFor("sword_a");
  engine::GameObject* go = Make("Weapon Bag");
  go->SetActive(false);  // filled as scene data is, before it wakes
  auto* weaponBag = go->AddComponent<DontDestroyPlayerWeaponBag>();
  weaponBag->ListPlayerWeapon = {sword, bare, swordCopy};
  engine::LogCapture log;
  go->SetActive(true);
  // Three list entries give one key: the weapon without a definition is skipped and logged, and
  // the two others share an id.
  ASSERT_EQ(weaponBag->PlayerWeaponDict.size(), 1u);
  EXPECT_EQ(weaponBag->GetWeaponObjectPart("sword_a"), swordCopy) << "a later entry replaces an earlier one";
  EXPECT_TRUE(log.Contains("ListPlayerWeapon"));
}

TEST(PlayerFreeTicket, ADayMustPassSinceTheLastOneTaken) {
  struct Case {
    const char* last;
    bool taken;
    bool offered;
  };
  // Each time is measured against noon of the following day. Exactly 24 hours is enough, and an
  // empty or unreadable time counts as no earlier ticket.
  const Case cases[] = {
      {"", true, true},
      {"2026-12-27 13:00:00", true, false},  // 23 hours
      {"2026-12-27 12:00:00", true, true},   // 24 hours
      {"2026-12-27 13:00:00", false, true},  // not taken yet
      {"garbage", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerCharacter::CanGetFreeTicket(c.last, "2026-12-28 12:00:00", c.taken), c.offered) << c.last;
}

}  // namespace
