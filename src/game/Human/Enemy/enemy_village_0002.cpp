/*
 * Passes the type description on to EnemyBase and lists nothing further itself.
 */
#include "Human/Enemy/enemy_village_0002.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemy_village_0002::Describe(engine::TypeBuilder<enemy_village_0002>& type) { type.Base<EnemyBase>(); }

}  // namespace game
