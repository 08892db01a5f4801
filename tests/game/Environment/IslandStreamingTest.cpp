// Island streaming, the position report, main-map registration, island unlock
// and the quest-giver places.

#include "support/WorldFixture.h"

#include "Environment/AllLocations.h"
#include "Environment/DontDestroyLoadManager.h"
#include "Environment/IslandDetector.h"
#include "Environment/MainMapSceneManager.h"
#include "Human/Player/PlayerCharacter.h"
#include "Quest/UI_Quest.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <memory>
#include <vector>

namespace {

using engine::Vector3;

// Drives island streaming by moving a player among three spawn points and counting physics steps.
// SetUp links the locations, player, load manager and main map; the main map registers one root
// object per island with the load manager, which then shows or hides those roots by the nearest
// spawn point and reports the player's position through an event. The tests observe root
// visibility, the manager's counters and the recorded reports. Detector and quest-giver tests
// reuse the same world.
class IslandStreamingTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The instance is static and outlives a test, so it is cleared before the new manager is
    // created and again in TearDown.
    game::DontDestroyLoadManager::instance = nullptr;
    locations = Make("locations")->AddComponent<game::AllLocations>();
    const Vector3 spawns[] = {{0, 0, 0}, {50, 0, 0}, {-50, 0, 0}};
    for (int i = 0; i < 3; ++i) {
      engine::Transform& t = Make("spawn")->GetTransform();
      t.SetPosition(spawns[i]);
      (i == 0 ? locations->spawn_island_1 : i == 1 ? locations->spawn_island_2 : locations->spawn_island_3) = &t;
      islands[i] = Make("island");
    }
    engine::GameObject* hero = Make("player");
    hero->SetActive(false);
    player = hero->AddComponent<game::PlayerCharacter>();
    player->Entity_Unique_ID = "player";
    player->spawn_locats = locations;
    hero->SetActive(true);

    positions = std::make_unique<game::EventDataCharacterPositionGameEvent>();
    positions->AddListener([this](const game::EventDataCharacterPosition& p) {
      // The listener runs inside Step, before PhysicsStep raises its counter, so the step in
      // progress is stepsDone + 1.
      reports.push_back({stepsDone + 1, p});
    });
    manager = Make("load manager")->AddComponent<game::DontDestroyLoadManager>();
    manager->event_player_pos = positions.get();
    manager->player = player;
    mapManager = Make("main map")->AddComponent<game::MainMapSceneManager>();
    mapManager->hide_island_0 = islands[0];
    mapManager->hide_island_1 = islands[1];
    mapManager->hide_island_2 = islands[2];
    // The island fields are assigned after the component was added. Turning it off and on runs its
    // registration again, now with all three roots set.
    mapManager->SetEnabled(false);
    mapManager->SetEnabled(true);
  }
  // The world goes first because the manager in it holds a plain pointer to the event that
  // positions owns.
  void TearDown() override {
    world.reset();
    positions.reset();
    game::DontDestroyLoadManager::instance = nullptr;
  }

  void PutPlayer(const Vector3& at) { player->GetTransform().SetPosition(at); }
  std::vector<bool> Active() const {
    return {islands[0]->ActiveSelf(), islands[1]->ActiveSelf(), islands[2]->ActiveSelf()};
  }
  // Exactly one physics step per call.
  void PhysicsStep() {
    Step(0.02f);
    ++stepsDone;
  }

  // Raised by PhysicsStep alone; tests that call Step directly leave it unchanged.
  uint64_t stepsDone = 0;
  struct Report {
    uint64_t step;
    game::EventDataCharacterPosition at;
  };
  game::AllLocations* locations = nullptr;
  engine::GameObject* islands[3] = {};
  game::PlayerCharacter* player = nullptr;
  std::unique_ptr<game::EventDataCharacterPositionGameEvent> positions;
  std::vector<Report> reports;
  game::DontDestroyLoadManager* manager = nullptr;
  game::MainMapSceneManager* mapManager = nullptr;
};

TEST_F(IslandStreamingTest, TheMainMapHandsEachIslandRootToItsListOnce) {
  ASSERT_EQ(game::DontDestroyLoadManager::instance.Get(), manager);
  ASSERT_EQ(manager->island_0.size(), 1u);
  EXPECT_EQ(manager->island_0[0].Get(), islands[0]);
  EXPECT_EQ(manager->island_1[0].Get(), islands[1]);
  EXPECT_EQ(manager->island_2[0].Get(), islands[2]);
  // Disabling takes the roots out again, so enabling leaves one entry per list instead of adding a
  // second.
  mapManager->SetEnabled(false);
  EXPECT_TRUE(manager->island_0.empty());
  EXPECT_TRUE(manager->island_2.empty());
  mapManager->SetEnabled(true);
  EXPECT_EQ(manager->island_1.size(), 1u);
}

TEST_F(IslandStreamingTest, TheFirstStepShowsTheNearestIslandThenTheLookupRunsEvery51Steps) {
  // At x 48 the distances to the three spawn points are 48, 2 and 98, so the second island, order
  // 1, is nearest.
  PutPlayer({48, 0, 0});
  PhysicsStep();
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(manager->last_island_order, 1);

  // Sailing to the third island: seen only on the next lookup, 51 steps after the first.
  PutPlayer({-49, 0, 0});
  for (int step = 2; step <= 51; ++step) {
    PhysicsStep();
    ASSERT_EQ(manager->last_island_order, 1) << "step " << step;
  }
  PhysicsStep();  // step 52
  EXPECT_EQ(manager->last_island_order, 2);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
}

TEST_F(IslandStreamingTest, APlayerExactlyBetweenTwoSpawnPointsBelongsToTheLowerIsland) {
  // x 25 is 25 away from both spawn point 0 and spawn point 50; the tie goes to the lower order.
  PutPlayer({25, 0, 0});
  PhysicsStep();
  EXPECT_EQ(manager->last_island_order, 0);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, false}));
}

TEST_F(IslandStreamingTest, AFrameOfManyStepsCountsEveryStep) {
  PutPlayer({48, 0, 0});
  Step(0.1f);  // five physics steps in one frame
  // The first step did the lookup and restarted the count, which then includes every step of the
  // frame instead of counting frames.
  EXPECT_EQ(manager->current_frame, 5);
  PutPlayer({0, 0, 0});
  for (int i = 0; i < 10; ++i) Step(0.1f);  // steps 6..55: the lookup ran at step 52
  EXPECT_EQ(manager->last_island_order, 0);
}

TEST_F(IslandStreamingTest, NothingAdvancesWhileThePlayerEntersADungeon) {
  PutPlayer({48, 0, 0});
  player->PlayerEnterDungeon();
  // 1200 steps would be enough for many lookups and for the first position report at step 1001, so
  // neither may have run.
  for (int i = 0; i < 1200; ++i) PhysicsStep();
  EXPECT_EQ(manager->last_island_order, -1);
  // The counter begins at 51, already due, and is held there. That is why a single step after the
  // flag is cleared finds the island at once.
  EXPECT_EQ(manager->current_frame, 51);
  EXPECT_EQ(manager->time_count, 0.0f);
  EXPECT_TRUE(reports.empty());
  player->isEnteringDungeon = false;
  PhysicsStep();
  EXPECT_EQ(manager->last_island_order, 1);
}

TEST_F(IslandStreamingTest, ThePositionIsReportedOnStep1001ThenEvery1000TruncatedTowardZero) {
  PutPlayer({-3.7f, 2.9f, 10.5f});
  const uint64_t start = stepsDone;
  // 3001 steps end exactly on the third report; one step fewer would give only two.
  for (int i = 0; i < 3001; ++i) PhysicsStep();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].step - start, 1001u);
  EXPECT_EQ(reports[1].step - start, 2001u);
  EXPECT_EQ(reports[2].step - start, 3001u);
  // Truncation drops the fraction: -3.7 becomes -3, where rounding down would give -4, and 2.9
  // becomes 2.
  EXPECT_EQ(reports[0].at, (game::EventDataCharacterPosition{-3, 2, 10}));
}

TEST_F(IslandStreamingTest, HidingAndShowingTheWholeMapKeepsTheIslandOrder) {
  PutPlayer({0, 0, 0});
  PhysicsStep();
  manager->HideAllMainMap();
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
  manager->ShowAllMainMap();
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(manager->last_island_order, 0);
  // Back from a dungeon every island stays until the nearest one changes.
  for (int i = 0; i < 60; ++i) PhysicsStep();
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
  manager->HidePartOfIsland(1);
  // Valid orders are 0 to 2; 3 and -1 lie just outside on either side and must change nothing.
  manager->HidePartOfIsland(3);
  manager->HidePartOfIsland(-1);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, true}));
  manager->ShowIslandPlayerInside(7);  // only recorded
  EXPECT_EQ(manager->last_island_order, 7);
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, true}));
}

TEST_F(IslandStreamingTest, ALaterManagerGivesWayToTheFirst) {
  // A Ref reads as empty once its object is destroyed, which lets the test see that the second
  // manager's object is gone after the frame.
  const engine::Ref<engine::GameObject> second(Make("second load manager"));
  second->AddComponent<game::DontDestroyLoadManager>();
  Step();
  EXPECT_EQ(game::DontDestroyLoadManager::instance.Get(), manager);
  EXPECT_FALSE(second);
}

TEST_F(IslandStreamingTest, TheFirstColliderIntoADetectorUnlocksItsIslandOnce) {
  engine::GameObject* detectorObject = Make("detector");
  detectorObject->GetTransform().SetPosition({50, 0, 0});
  detectorObject->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  auto* detector = detectorObject->AddComponent<game::IslandDetector>();
  detector->selfGameobject = detectorObject;
  PhysicsStep();
  EXPECT_FALSE(detector->isUnlocked);
  engine::GameObject* visitor = Make("visitor");
  // 10 units from the detector is outside its trigger, so mere presence in the scene must not
  // unlock the island.
  visitor->GetTransform().SetPosition({60, 0, 0});
  visitor->AddComponent<engine::SphereCollider>();
  PhysicsStep();
  EXPECT_FALSE(detector->isUnlocked);
  visitor->GetTransform().SetPosition({50.2f, 0, 0});
  PhysicsStep();
  EXPECT_TRUE(detector->isUnlocked);
  // The detector switches off the object it was given, so later colliders can't trigger it again.
  EXPECT_FALSE(detectorObject->ActiveSelf());
}

TEST_F(IslandStreamingTest, AQuestGiverIsPlacedOnlyAmongTheFirstThreeOfTheQuestScreen) {
  engine::Transform* givers[3];
  for (int i = 0; i < 3; ++i) {
    givers[i] = &Make("giver")->GetTransform();
    givers[i]->SetPosition({10.0f * static_cast<float>(i + 1), 1, 2});
  }
  locations->pirate_starter_quest = givers[0];
  locations->jungle_quest = givers[1];
  locations->pirate_village_quest = givers[2];
  auto* quests = Make("quests")->AddComponent<game::UI_Quest>();
  // The order decides the place: the first three match the pirate starter, jungle and pirate
  // village givers, while the fourth is known to the quest screen but has no place.
  const char* names[] = {"Old Pete", "Mara", "Joss", "Wanderer"};
  for (const char* name : names) {
    auto* npc = Make(name)->AddComponent<game::QuestNPC>();
    npc->npc_name = name;
    quests->quest_npcs.emplace_back(npc);
  }
  locations->npc_list_holder = quests;

  struct Case {
    const char* name;
    int island;
    Vector3 at;
  };
  // Names must match exactly, so "mara" is not found. An unplaced or unknown name gives island -1
  // and the zero position.
  const Case cases[] = {{"Old Pete", 0, {10, 1, 2}}, {"Mara", 1, {20, 1, 2}}, {"Joss", 2, {30, 1, 2}},
                        {"Wanderer", -1, {0, 0, 0}}, {"mara", -1, {0, 0, 0}}, {"", -1, {0, 0, 0}}};
  for (const Case& c : cases) {
    const auto [island, at] = locations->GetNPCLocation(c.name);
    EXPECT_EQ(island, c.island) << c.name;
    EXPECT_EQ(at, c.at) << c.name;
  }
  // Without a quest screen the lookup still answers, with -1, even for a name that was found
  // before.
  locations->npc_list_holder = nullptr;
  EXPECT_EQ(locations->GetNPCLocation("Mara").first, -1);
}

}  // namespace
