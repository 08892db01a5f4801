/*
 * Registers the type with the fields of EnemyBase, adding none.
 */
#include "Human/Enemy/enemy_jungle_0001.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_jungle_0001::Describe(engine::TypeBuilder<enemy_jungle_0001>& type) { type.Base<EnemyBase>(); }

}  // namespace game
