// MainMap played headless from the start scene with its island enemies: every
// island's spawner is filled, each enemy has its tree, its stats and an agent
// on its island's nav mesh, and patrols. On the starter island an enemy spots
// the player, runs at it and hits it; the player punches it dead with bare
// hands, is paid its experience and gold once, and the enemy comes back at
// its spawn point 5 s after it was put away.

#include "support/MainMapFixture.h"

#include "HUD/DynamicSkill.h"
#include "HUD/PlayerSkillButtonManager.h"
#include "Human/Enemy/EditorStatsManager.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Enemy/PatrolPointRandom.h"
#include "Human/Player/PlayerCharacter.h"
#include "Money/PlayerGoldManager.h"
#include "Sound/EnemySoundController.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class IslandEnemiesPlayTest : public enginetest::MainMapFixture {
 protected:
  void StartMainMap() {
    MainMapFixture::StartMainMap(0.5);
    spawners = engine::FindObjectsOfType<game::EnemySpawner>(true);
  }

  int Gold() const {
    const game::PlayerGoldManager* wallet = engine::FindObjectOfType<game::PlayerGoldManager>();
    return wallet ? wallet->current_gold : -1;
  }

  // The spawner holding an enemy with this id, and the enemy's index in it.
  std::pair<game::EnemySpawner*, size_t> Holder(const std::string& id) const {
    for (game::EnemySpawner* spawner : spawners) {
      for (size_t i = 0; i < spawner->enemies.size(); ++i) {
        if (spawner->enemies[i] && spawner->enemies[i]->Entity_Unique_ID == id) return {spawner, i};
      }
    }
    return {nullptr, 0};
  }

  std::vector<game::EnemySpawner*> spawners;
};

TEST_F(IslandEnemiesPlayTest, EverySpawnerIsFilledWithStatsTreesAndWalkingAgents) {
  engine::LogCapture capture(engine::LogLevel::Warning);
  StartMainMap();
  // The player-like enemy has a spawner of its own and no agent (PlayerEnemyPlayTest).
  std::erase_if(spawners, [](const game::EnemySpawner* s) {
    return s->GetGameObject().GetName() == "Player-like Enemy Spawner";
  });
  ASSERT_EQ(spawners.size(), 3u) << "one spawner per island";
  ASSERT_EQ(engine::FindObjectsOfType<game::EditorStatsManager>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<engine::NavMeshSurface>().size(), 3u);

  std::set<std::string> ids;
  std::map<int, int> maxHpCount;
  int bosses = 0;
  std::map<std::string, Vector3> start;
  for (game::EnemySpawner* spawner : spawners) {
    ASSERT_EQ(spawner->enemies.size(), spawner->spawn_pos.size());
    EXPECT_TRUE(spawner->enemySoundController) << "death sounds come from the spawner";
    for (size_t i = 0; i < spawner->enemies.size(); ++i) {
      game::EnemyBase* enemy = spawner->enemies[i].Get();
      ASSERT_NE(enemy, nullptr);
      SCOPED_TRACE(enemy->Entity_Unique_ID);
      EXPECT_TRUE(ids.insert(enemy->Entity_Unique_ID).second) << "unique ids";
      EXPECT_EQ(enemy->enemySpawner.Get(), spawner);
      EXPECT_EQ(enemy->GetGameObject().GetLayer(), 9);
      EXPECT_EQ(enemy->GetGameObject().GetTag(), "Enemy");
      ASSERT_TRUE(enemy->behaviorTree);
      EXPECT_TRUE(enemy->behaviorTree->IsRunning());
      ASSERT_TRUE(enemy->Entity_navmeshAgent);
      EXPECT_TRUE(enemy->Entity_navmeshAgent->IsOnNavMesh()) << "on its island's mesh";
      ASSERT_TRUE(spawner->spawn_pos[i]);
      EXPECT_LT(Flat(enemy->GetTransform().GetPosition(), spawner->spawn_pos[i]->GetPosition()), 3.0f)
          << "patrolling near its spawn point";
      // Clear of the player's spawn, the training target and the jungle and village landing spots.
      for (const Vector3 keepClear : {Vector3{12, 0, 0}, Vector3{12, 0, 1.3f}, Vector3{52, 0, 0}, Vector3{-52, 0, 0}}) {
        EXPECT_GT(Flat(spawner->spawn_pos[i]->GetPosition(), keepClear), 13.0f);
      }
      if (enemy->IsBoss) ++bosses;
      if (!enemy->IsBoss) ++maxHpCount[enemy->MaxHP()];
      start[enemy->Entity_Unique_ID] = enemy->GetTransform().GetPosition();
    }
  }
  EXPECT_GE(ids.size(), 100u);
  EXPECT_EQ(bosses, 2);
  EXPECT_EQ(maxHpCount.size(), 8u) << "each quest area's row of the stat table, every one a maximum of its own";
  Frames(8.0);
  int walked = 0;
  for (game::EnemySpawner* spawner : spawners) {
    for (const auto& enemy : spawner->enemies) {
      if (Flat(enemy->GetTransform().GetPosition(), start[enemy->Entity_Unique_ID]) > 0.3f) ++walked;
    }
  }
  EXPECT_GT(walked, static_cast<int>(ids.size()) / 2) << "the enemies walk their patrol points";
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(IslandEnemiesPlayTest, AnEnemySpotsChasesAndHitsThePlayerDiesToBareHandsAndComesBack) {
  StartMainMap();
  EquipBareHands();
  // The starter island's enemy nearest the open ground in the island's middle,
  // so nothing stands between it and the player.
  game::EnemySpawner* spawner = nullptr;
  size_t index = 0;
  for (game::EnemySpawner* candidate : spawners) {
    for (size_t i = 0; i < candidate->enemies.size(); ++i) {
      const game::EnemyBase* e = candidate->enemies[i].Get();
      if (e->Entity_Unique_ID.rfind("pirate_starter_", 0) != 0) continue;
      const Vector3 p = candidate->spawn_pos[i]->GetPosition();
      if (std::abs(p.z) < 4.0f) continue;  // the island detector's trigger stands in the middle
      if (!spawner || p.x > spawner->spawn_pos[index]->GetPosition().x) {
        spawner = candidate;
        index = i;
      }
    }
  }
  ASSERT_NE(spawner, nullptr);
  engine::Ref<game::EnemyBase> enemy = spawner->enemies[index];
  const Vector3 spawnPoint = spawner->spawn_pos[index]->GetPosition();
  ASSERT_GT(enemy->MaxHP(), 0);
  ASSERT_LE(enemy->MaxHP(), 110) << "a starter island pirate";

  // The player walks up 6 m east of the enemy and stands there, the enemy
  // turned its way (its patrol may have it looking elsewhere).
  player->GetTransform().SetPosition(enemy->GetTransform().GetPosition() + Vector3{6, 0.1f, 0});
  player->GetTransform().SetForward(Vector3{-1, 0, 0});
  const int hp = player->CurrentHP();
  bool seen = false;
  for (int frame = 0; frame < 60 && !seen; ++frame) {
    Vector3 toPlayer = player->GetTransform().GetPosition() - enemy->GetTransform().GetPosition();
    toPlayer.y = 0;
    enemy->GetTransform().SetForward(toPlayer.Normalized());
    world->Frame(kFrame);
    seen = enemy->behaviorTree->GetVariable<engine::Ref<game::EntityBase>>("Target")->value.Get() == player.Get();
  }
  ASSERT_TRUE(seen) << "the enemy sees the player: enemy at " << enemy->GetTransform().GetPosition().x << ", "
                    << enemy->GetTransform().GetPosition().z << "; player at " << player->GetTransform().GetPosition().x
                    << ", " << player->GetTransform().GetPosition().z;
  EXPECT_TRUE(enemy->IsTargetingPlayer);
  FramesUntil([&] { return player->CurrentHP() < hp; }, 6.0);
  ASSERT_LT(player->CurrentHP(), hp) << "it runs up and hits";
  EXPECT_LT(Flat(enemy->GetTransform().GetPosition(), player->GetTransform().GetPosition()), 3.0f);

  // The player punches it dead, stepping up to it and turning to it before each press.
  const int exp = player->ExpCurrent();
  const int level = player->LevelCurrent();
  const int gold = Gold();
  game::DynamicSkill& attack = *hud->attack_btn;
  for (int press = 0; press < 40 && !enemy->IsDeath; ++press) {
    Vector3 toEnemy = enemy->GetTransform().GetPosition() - player->GetTransform().GetPosition();
    toEnemy.y = 0;
    if (toEnemy.Magnitude() > 1e-3f) {
      const Vector3 towards = toEnemy.Normalized();
      player->GetTransform().SetForward(towards);
      if (toEnemy.Magnitude() > 1.3f)
        player->GetTransform().SetPosition(enemy->GetTransform().GetPosition() - towards * 1.2f);
    }
    PressSkill(attack);
    Frames(0.35);
  }
  ASSERT_TRUE(enemy->IsDeath) << "HP " << enemy->CurrentHP();
  EXPECT_GT(player->CurrentHP(), 0);
  EXPECT_EQ(player->killCount, 1);
  const int goldGained = Gold() - gold;
  EXPECT_GE(goldGained, enemy->entityGoldMin);
  EXPECT_LE(goldGained, enemy->entityGoldMax);
  if (player->LevelCurrent() == level) {
    EXPECT_GE(player->ExpCurrent() - exp, enemy->entityExpMin);
    EXPECT_LE(player->ExpCurrent() - exp, enemy->entityExpMax);
  }
  // Punches on the corpse pay nothing more.
  const int expAfter = player->ExpCurrent();
  const int goldAfter = Gold();
  for (int press = 0; press < 3; ++press) {
    PressSkill(attack);
    Frames(0.35);
  }
  EXPECT_EQ(player->ExpCurrent(), expAfter);
  EXPECT_EQ(Gold(), goldAfter);
  EXPECT_EQ(player->killCount, 1);

  // Put away, then back at its spawn point 5 s later, whole and on patrol.
  ASSERT_TRUE(FramesUntil([&] { return !enemy->GetGameObject().ActiveSelf(); }, 2.0));
  const int respawns = spawner->respawnCount;
  Frames(4.9);
  EXPECT_TRUE(enemy->IsDeath);
  EXPECT_EQ(spawner->respawnCount, respawns);
  ASSERT_TRUE(FramesUntil([&] { return !enemy->IsDeath; }, 0.3));
  EXPECT_EQ(spawner->respawnCount, respawns + 1);
  EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
  EXPECT_EQ(enemy->CurrentHP(), enemy->MaxHP());
  EXPECT_LT(Flat(enemy->GetTransform().GetPosition(), spawnPoint), 0.5f);
  Frames(0.5);
  EXPECT_TRUE(enemy->behaviorTree->IsRunning());
  EXPECT_TRUE(enemy->Entity_navmeshAgent->IsOnNavMesh());
}

}  // namespace
