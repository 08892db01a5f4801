#pragma once
// The world's fixed places; the island detectors are what the save step reads.

#include "Environment/IslandDetector.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class AllLocations final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AllLocations>& type);
  engine::Ref<engine::Transform> spawn_island_1, spawn_island_2, spawn_island_3;  // respawn point per island
  std::vector<engine::Ref<IslandDetector>> island_collider_detectors;             // index = island order
};

}  // namespace game
