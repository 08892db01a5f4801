/*
 * Supplies a serialization description that holds just the EnemyBase part, nothing more.
 */
#include "Human/Enemy/enemy_village_0003.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_village_0003::Describe(engine::TypeBuilder<enemy_village_0003>& type) { type.Base<EnemyBase>(); }

}  // namespace game
