#pragma once
// An island enemy kind; its stats come from its quest area's table row.

#include "Human/Enemy/EnemyBase.h"

namespace game {

class enemy_village_0002 final : public EnemyBase {
 public:
  static void Describe(engine::TypeBuilder<enemy_village_0002>& type);
  enemy_village_0002() { level_require = 1; }
};

}  // namespace game
