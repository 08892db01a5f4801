#pragma once
// The world's fixed places; the island detectors are what the save step reads.

#include "Environment/IslandDetector.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class AllLocations final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AllLocations>& type);
  std::vector<engine::Ref<IslandDetector>> island_collider_detectors;  // index = island order
};

}  // namespace game
