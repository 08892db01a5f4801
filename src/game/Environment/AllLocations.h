#pragma once
// The world's fixed places: quest places and givers, one respawn point per
// island, the boat dealers and the island unlock detectors (which the save
// step reads).

#include "Environment/IslandDetector.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class UI_Quest;

class AllLocations final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AllLocations>& type);
  engine::Ref<engine::Transform> pirate_starter_1, pirate_starter_2;                        // quest places
  engine::Ref<engine::Transform> jungle_1, jungle_2, jungle_3;                              // quest places
  engine::Ref<engine::Transform> pirate_village_1, pirate_village_2, pirate_village_3;      // quest places
  engine::Ref<engine::Transform> pirate_starter_quest, jungle_quest, pirate_village_quest;  // quest givers
  engine::Ref<engine::Transform> spawn_island_1, spawn_island_2, spawn_island_3;            // respawn point per island
  engine::Ref<engine::Transform> boat_dealer_island_1, boat_dealer_island_2, boat_dealer_island_3;
  engine::Ref<UI_Quest> npc_list_holder;
  std::vector<engine::Ref<IslandDetector>> island_collider_detectors;  // index = island order

  // The island and place of the quest giver named `npc_name`: only the first
  // three givers of the quest screen stand on an island; (-1, zero) otherwise.
  std::pair<int, engine::Vector3> GetNPCLocation(const std::string& npc_name) const;
};

}  // namespace game
