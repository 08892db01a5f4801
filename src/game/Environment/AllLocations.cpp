#include "Environment/AllLocations.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void AllLocations::Describe(engine::TypeBuilder<AllLocations>& type) {
  type.Field("spawn_island_1", &AllLocations::spawn_island_1)
      .Field("spawn_island_2", &AllLocations::spawn_island_2)
      .Field("spawn_island_3", &AllLocations::spawn_island_3)
      .Field("island_collider_detectors", &AllLocations::island_collider_detectors);
}

}  // namespace game
