#pragma once
// Brings dead island enemies back after their delay.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class EnemyBase;

class EnemySpawner : public engine::Component {
 public:
  std::vector<engine::Ref<EnemyBase>> enemies;
  std::vector<engine::Ref<engine::Transform>> spawn_pos;

  // Waits `delay_respawn` seconds of game time, then puts the enemy with that
  // id back at its spawn point and respawns it. An unknown id is logged.
  virtual engine::Routine DelaySpawn(std::string unique_id, float delay_respawn);
};

}  // namespace game
