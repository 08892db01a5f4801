#include "Environment/AllLocations.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void AllLocations::Describe(engine::TypeBuilder<AllLocations>& type) {
  type.Field("island_collider_detectors", &AllLocations::island_collider_detectors);
}

}  // namespace game
