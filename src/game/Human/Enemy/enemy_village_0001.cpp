/*
 * Describes this kind through EnemyBase, so field changes there reach it too.
 */
#include "Human/Enemy/enemy_village_0001.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_village_0001::Describe(engine::TypeBuilder<enemy_village_0001>& type) { type.Base<EnemyBase>(); }

}  // namespace game
