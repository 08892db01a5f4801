/*
 * Maps unique ids to list positions and uses them to bring enemies back. RegisterEnemies fills the
 * map, DelaySpawn waits and then calls Respawn, and Respawn uses one position for both the enemy
 * and its spawn point. Stored positions are not renewed, so the lists must not be reordered during
 * play.
 */
#include "Human/Enemy/EnemySpawner.h"

#include "Human/Enemy/EnemyBase.h"
#include "Sound/EnemySoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EnemySpawner::Describe(engine::TypeBuilder<EnemySpawner>& type) {
  type.Field("enemySoundController", &EnemySpawner::enemySoundController)
      .Field("spawn_pos", &EnemySpawner::spawn_pos)
      .Field("enemies", &EnemySpawner::enemies);
}

void EnemySpawner::Start() { RegisterEnemies(); }

void EnemySpawner::RegisterEnemies() {
  registered_.resize(enemies.size(), false);
  for (size_t i = 0; i < enemies.size(); ++i) {
    if (registered_[i]) continue;
    EnemyBase* enemy = enemies[i].Get();
    // An empty slot stays unmarked, so a later call looks at it again.
    if (!enemy) continue;
    // Marked before the id checks, so a bad id is logged once and not on each call.
    registered_[i] = true;
    const std::string& id = enemy->Entity_Unique_ID;
    if (id.empty()) {
      engine::Log::Error("{}: EnemySpawner, field 'enemies[{}]': enemy '{}' has no unique id; it is never respawned",
                         GetGameObject().GetName(), i, enemy->GetGameObject().GetName());
      continue;
    }
    // emplace leaves an existing entry alone: with ids a, b, a, the third enemy is refused and the
    // message names enemies[0].
    auto [it, added] = enemies_key_list.emplace(id, i);
    if (!added) {
      engine::Log::Error(
          "{}: EnemySpawner, field 'enemies[{}]': unique id '{}' is already taken by enemies[{}]; this enemy is "
          "never respawned",
          GetGameObject().GetName(), i, id, it->second);
    }
  }
}

// The id is taken by value because the coroutine outlives the call that started it.
engine::Routine EnemySpawner::DelaySpawn(std::string unique_id, float delay_respawn) {
  co_await engine::WaitForSeconds(delay_respawn);
  Respawn(unique_id);
}

void EnemySpawner::Respawn(const std::string& unique_id) {
  auto it = enemies_key_list.find(unique_id);
  if (it == enemies_key_list.end()) {
    RegisterEnemies();
    it = enemies_key_list.find(unique_id);
  }
  EnemyBase* enemy = it == enemies_key_list.end() || it->second >= enemies.size() ? nullptr : enemies[it->second].Get();
  if (!enemy) {
    engine::Log::Warning("{}: EnemySpawner: no enemy with id '{}' to respawn", GetGameObject().GetName(), unique_id);
    return;
  }
  const size_t index = it->second;
  if (index < spawn_pos.size() && spawn_pos[index]) {
    enemy->GetTransform().SetPosition(spawn_pos[index]->GetPosition());
  } else {
    engine::Log::Error(
        "{}: EnemySpawner, field 'spawn_pos[{}]': no spawn point for enemy '{}'; it respawns where it "
        "fell",
        GetGameObject().GetName(), index, unique_id);
  }
  enemy->RespawnEntity();
  // EntityDeath skips this for dungeon enemies, so their wander state is reset here.
  enemy->ResetWander();
  ++respawnCount;
}

}  // namespace game
