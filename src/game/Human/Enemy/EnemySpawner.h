#pragma once
// Brings dead island enemies back after their delay: enemy i comes back at
// spawn point i. Enemies are known by their unique id, registered at start
// (and, for enemies added to the list later, at the first respawn that
// looks for them).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class EnemyBase;
class EnemySoundController;

class EnemySpawner : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EnemySpawner>& type);

  engine::Ref<EnemySoundController> enemySoundController;
  std::vector<engine::Ref<engine::Transform>> spawn_pos;
  std::vector<engine::Ref<EnemyBase>> enemies;
  std::map<std::string, size_t> enemies_key_list;
  // Enemies brought back in this run (the run summary counts them).
  int respawnCount = 0;

  // Registers every enemy of `enemies` not yet known under its unique id. A
  // second enemy under an id already taken (or an enemy without an id) is
  // logged and left out; the others are still registered.
  void RegisterEnemies();

  // Waits `delay_respawn` seconds of game time, then puts the enemy with that
  // id back at its spawn point, respawns it and resets its wandering. An
  // unknown id does nothing but a warning; a missing spawn point is reported
  // and the enemy respawns where it is.
  virtual engine::Routine DelaySpawn(std::string unique_id, float delay_respawn);
  void Respawn(const std::string& unique_id);

  void Start() override;

 private:
  std::vector<bool> registered_;
};

}  // namespace game
