#include "Human/Enemy/EnemySpawner.h"

#include "Human/Enemy/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

engine::Routine EnemySpawner::DelaySpawn(std::string unique_id, float delay_respawn) {
  co_await engine::WaitForSeconds(delay_respawn);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EnemyBase* enemy = enemies[i].Get();
    if (!enemy || enemy->Entity_Unique_ID != unique_id) continue;
    if (i < spawn_pos.size() && spawn_pos[i]) enemy->GetTransform().SetPosition(spawn_pos[i]->GetPosition());
    enemy->RespawnEntity();
    co_return;
  }
  engine::Log::Warning("EnemySpawner '{}': no enemy with id '{}' to respawn", GetGameObject().GetName(), unique_id);
}

}  // namespace game
