/*
 * Describes this enemy kind by its EnemyBase part alone, adding no fields.
 */
#include "Human/Enemy/enemy_jungle_0003.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_jungle_0003::Describe(engine::TypeBuilder<enemy_jungle_0003>& type) { type.Base<EnemyBase>(); }

}  // namespace game
