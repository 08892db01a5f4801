/*
 * Gives this enemy kind a description made up of EnemyBase's part only.
 */
#include "Human/Enemy/enemy_pirate_0002.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_pirate_0002::Describe(engine::TypeBuilder<enemy_pirate_0002>& type) { type.Base<EnemyBase>(); }

}  // namespace game
