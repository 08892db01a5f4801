// Keeping an island populated: the spawner's ids and spawn points, the
// patrol points re-drawn every 5 s near the spawn point, and the leash that
// brings a chasing enemy home past 50 units.

#include "EnemyTestFixture.h"

#include "Human/Enemy/PatrolPointRandom.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace game;
using engine::Vector3;

namespace enemytest {
namespace {

// Adds nothing to the fixture; it only gives the spawner tests a suite of their own.
class SpawnerTest : public EnemyFixture {};

TEST_F(SpawnerTest, ADuplicateIdIsReportedAndTheOthersStillRespawn) {
  auto* first = MakeEnemy("a");
  auto* twin = MakeEnemy("twin");
  // Set before MakeSpawner, so that the duplicate is already there when the spawner registers its
  // enemies.
  twin->Entity_Unique_ID = "a";
  auto* third = MakeEnemy("c");
  engine::LogCapture capture;
  EnemySpawner* spawner = MakeSpawner({first, twin, third}, {Vector3{1, 0, 0}, Vector3{2, 0, 0}, Vector3{3, 0, 0}});
  EXPECT_TRUE(capture.Contains("unique id 'a' is already taken by enemies[0]"));
  // The map leads from id to position in `enemies`, and that position also selects the spawn
  // point. The skipped twin keeps its place, so "c" maps to 2 and not 1; closing the gap would
  // send it to the wrong point.
  EXPECT_EQ(spawner->enemies_key_list.size(), 2u);
  EXPECT_EQ(spawner->enemies_key_list.at("a"), 0u);
  EXPECT_EQ(spawner->enemies_key_list.at("c"), 2u);
  spawner->Respawn("c");
  EXPECT_EQ(third->GetTransform().GetPosition(), (Vector3{3, 0, 0})) << "registering went on past the duplicate";
  spawner->Respawn("a");
  EXPECT_EQ(first->GetTransform().GetPosition(), (Vector3{1, 0, 0})) << "the id stays the first enemy's";
  EXPECT_EQ(twin->GetTransform().GetPosition(), (Vector3{0, 0, 0}));
}

TEST_F(SpawnerTest, AMissingSpawnPointIsReportedAndThatEnemyRespawnsWhereItIs) {
  auto* near = MakeEnemy("near");
  auto* far = MakeEnemy("far");
  // Two enemies but one point: index 1 has nowhere to go.
  EnemySpawner* spawner = MakeSpawner({near, far}, {Vector3{5, 0, 5}});
  far->GetTransform().SetPosition(Vector3{40, 0, 40});
  SetStats(*far, 10);
  far->_currentHP = 0;
  far->IsDeath = true;
  engine::LogCapture capture;
  spawner->Respawn("far");
  EXPECT_TRUE(capture.Contains("field 'spawn_pos[1]': no spawn point for enemy 'far'"));
  EXPECT_EQ(far->GetTransform().GetPosition(), (Vector3{40, 0, 40}));
  EXPECT_FALSE(far->IsDeath);
  EXPECT_EQ(far->CurrentHP(), 10);
  // Now index 1 exists but holds null, which must be treated like a list that is too short.
  spawner->spawn_pos.push_back(nullptr);  // a point named but gone
  capture.Clear();
  spawner->Respawn("far");
  EXPECT_TRUE(capture.Contains("no spawn point"));
}

TEST_F(SpawnerTest, AnUnknownIdDoesNothingButSaySo) {
  auto* enemy = MakeEnemy("enemy");
  EnemySpawner* spawner = MakeSpawner({enemy}, {Vector3{1, 0, 0}});
  engine::LogCapture capture;
  spawner->Respawn("nobody");
  EXPECT_TRUE(capture.Contains("no enemy with id 'nobody'"));
  EXPECT_EQ(enemy->GetTransform().GetPosition(), (Vector3{0, 0, 0}));
}

TEST_F(SpawnerTest, AnEnemyListedAfterStartIsFoundAtItsFirstRespawn) {
  auto* early = MakeEnemy("early");
  EnemySpawner* spawner = MakeSpawner({early}, {Vector3{1, 0, 0}, Vector3{2, 0, 0}});
  auto* late = MakeEnemy("late");
  // Added after the spawner registered its ids, so the lookup has to go back to `enemies` itself.
  // As the second entry it gets the second point.
  spawner->enemies.push_back(late);
  spawner->Respawn("late");
  EXPECT_EQ(late->GetTransform().GetPosition(), (Vector3{2, 0, 0}));
}

TEST_F(SpawnerTest, RespawnPutsTheWeaponAwayAndStopsWandering) {
  auto* enemy = MakeEnemy("enemy");
  EnemySpawner* spawner = MakeSpawner({enemy}, {Vector3{1, 0, 0}});
  enemy->HoldWeapon();
  enemy->behaviorTree->SetVariableValue<bool>("Wander", true);
  spawner->Respawn("enemy");
  EXPECT_FALSE(enemy->Entity_weaponHolding);
  EXPECT_FALSE(enemy->behaviorTree->GetVariable<bool>("Wander")->value);
}

// A group as the islands have it: the root with the patrol component, its
// first child holding the enemy first, then the three points.
class PatrolTest : public EnemyFixture {
 protected:
  // Builds the group inactive and activates it last, so the patrol component wakes with its points
  // set. The enemy is created under the holder before the points, because it is found as the
  // holder's first child.
  PatrolPointRandom* MakeGroup(bool twoPoints = true, Vector3 spawnAt = Vector3{4, 1, -3}) {
    engine::GameObject* root = Make("group");
    root->SetActive(false);
    auto* patrol = root->AddComponent<PatrolPointRandom>();
    engine::GameObject* holder = Make("holder", root);
    enemy = MakeEnemy("enemy", "weapons/enemies/enemy_hand_0001", holder);
    engine::GameObject* spawn = Make("spawn", holder);
    spawn->GetTransform().SetLocalPosition(spawnAt);
    patrol->spawn_point = &spawn->GetTransform();
    patrol->patrol_1 = &Make("patrol-1", holder)->GetTransform();
    if (twoPoints) patrol->patrol_2 = &Make("patrol-2", holder)->GetTransform();
    root->SetActive(true);
    return patrol;
  }
  // Checks x and z separately: each offset must lie in the band, so a point close to the spawn on
  // one axis fails even if it is far off on the other. The height must match exactly.
  static void ExpectInBand(const Vector3& point, const Vector3& spawn, float lo, float hi) {
    const float dx = std::fabs(point.x - spawn.x), dz = std::fabs(point.z - spawn.z);
    EXPECT_GE(dx, lo - 1e-5f);
    EXPECT_LE(dx, hi + 1e-5f);
    EXPECT_GE(dz, lo - 1e-5f);
    EXPECT_LE(dz, hi + 1e-5f);
    EXPECT_EQ(point.y, spawn.y);
  }
  enemy_jungle_0001* enemy = nullptr;
};

TEST_F(PatrolTest, TheEnemyIsTheFirstChildOfTheFirstChild) {
  PatrolPointRandom* patrol = MakeGroup();
  EXPECT_EQ(patrol->enemy.Get(), enemy);
}

TEST_F(PatrolTest, PointsStayInTheBandOnBothSidesOfTheSpawnPoint) {
  // A fixed seed keeps the 400 draws the same on every run.
  engine::Random::InitState(7);
  PatrolPointRandom* patrol = MakeGroup();
  const Vector3 spawn = patrol->spawn_point->GetLocalPosition();
  bool negative = false, positive = false;
  for (int i = 0; i < 400; ++i) {
    const Vector3 p = patrol->RandomPoint();
    ExpectInBand(p, spawn, 0.5f, 2.0f);
    (p.x < spawn.x ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
  patrol->min_range = 3.0f;
  // A band of no width leaves only the sign to chance: both offsets must be exactly 3.
  patrol->max_range = 3.0f;
  ExpectInBand(patrol->RandomPoint(), spawn, 3.0f, 3.0f);
}

TEST_F(PatrolTest, OneOrTwoWaypointsAreReDrawnEveryFiveSecondsAtAnyFrameLength) {
  for (bool two : {true, false}) {
    for (float dt : {1 / 60.0f, 1 / 30.0f, 0.1f}) {
      SCOPED_TRACE(testing::Message() << (two ? "two" : "one") << " waypoint(s), dt " << dt);
      // Each combination builds its world anew, so no redraw timer carries over from the one
      // before.
      SetUp();
      PatrolPointRandom* patrol = MakeGroup(two);
      const Vector3 spawn = patrol->spawn_point->GetLocalPosition();
      std::set<float> seen;
      int draws = 0;
      // The draw at 0 s was made on activation and is already in place here. The loop therefore
      // sees only three changes, at about 5, 10 and 15 s.
      Vector3 last = patrol->patrol_1->GetLocalPosition();
      ExpectInBand(last, spawn, 0.5f, 2.0f);
      // 0 s is the first draw; 5, 10 and 15 s follow before 17 s.
      for (float t = 0.0f; t < 17.0f; t += dt) {
        Step(dt);
        const Vector3 now = patrol->patrol_1->GetLocalPosition();
        if (!(now == last)) {
          ++draws;
          ExpectInBand(now, spawn, 0.5f, 2.0f);
          if (two) ExpectInBand(patrol->patrol_2->GetLocalPosition(), spawn, 0.5f, 2.0f);
          last = now;
        }
      }
      EXPECT_EQ(draws, 3);
      TearDown();
    }
  }
}

TEST_F(PatrolTest, TheLeashPullsAChaserBackOnlyPastFifty) {
  struct Case {
    bool targeting;
    float distance;
    bool pulled;
  };
  // The limit itself does not pull: 50 stays and 50.01 goes. At 200 an enemy that is not targeting
  // the player is left alone.
  for (const Case& c :
       {Case{true, 50.0f, false}, Case{true, 50.01f, true}, Case{false, 200.0f, false}, Case{true, 30.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "targeting " << c.targeting << " at " << c.distance);
    SetUp();
    MakeGroup();
    SetStats(*enemy, 100);
    enemy->_currentHP = 40;
    enemy->behaviorTree->SetVariableValue<bool>("Wander", true);
    enemy->HoldWeapon();
    enemy->IsTargetingPlayer = c.targeting;
    // Straight along a diagonal, so the length and not an axis counts.
    enemy->GetTransform().SetLocalPosition(Vector3{c.distance * 0.6f, 0, c.distance * 0.8f});
    const Vector3 before = enemy->GetTransform().GetLocalPosition();
    Step();
    if (!c.pulled) {
      EXPECT_EQ(enemy->GetTransform().GetLocalPosition(), before);
      EXPECT_TRUE(enemy->Entity_navmeshAgent->IsEnabled());
      TearDown();
      continue;
    }
    EXPECT_EQ(enemy->GetTransform().GetLocalPosition(), (Vector3{0, 0, 0}));
    // The agent is off from the jump home until the delayed part of the reset, which also ends the
    // wandering and puts the weapon away.
    EXPECT_FALSE(enemy->Entity_navmeshAgent->IsEnabled());
    EXPECT_TRUE(enemy->behaviorTree->GetVariable<bool>("Wander")->value) << "not yet: 0.1 s first";
    // Just over the 0.1 s delay, so the second part has run.
    Simulate(0.12f);
    EXPECT_TRUE(enemy->Entity_navmeshAgent->IsEnabled());
    EXPECT_FALSE(enemy->behaviorTree->GetVariable<bool>("Wander")->value);
    EXPECT_FALSE(enemy->Entity_weaponHolding);
    EXPECT_TRUE(enemy->IsHealAfterPatrolPending()) << "the out-of-combat heal starts";
    TearDown();
  }
}

}  // namespace
}  // namespace enemytest
