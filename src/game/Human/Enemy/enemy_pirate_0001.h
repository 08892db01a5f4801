#pragma once
// An island enemy kind; its stats come from its quest area's table row.

#include "Human/Enemy/EnemyBase.h"

namespace game {

class enemy_pirate_0001 final : public EnemyBase {
 public:
  static void Describe(engine::TypeBuilder<enemy_pirate_0001>& type);
  enemy_pirate_0001() { level_require = 1; }
};

}  // namespace game
