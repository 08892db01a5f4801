/*
 * Binds the six tuning values to their data keys; the keys are separate strings, so renaming a
 * member needs no change to a key or saved data.
 */
#include "Human/Enemy/EABTValue.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EABTValue::Describe(engine::TypeBuilder<EABTValue>& type) {
  type.Field("search_range", &EABTValue::search_range)
      .Field("attack_range", &EABTValue::attack_range)
      .Field("near_range", &EABTValue::near_range)
      .Field("min_wander_distance", &EABTValue::min_wander_distance)
      .Field("max_wander_distance", &EABTValue::max_wander_distance)
      .Field("max_wander_degree", &EABTValue::max_wander_degree);
}

}  // namespace game
