/*
 * Tells on which island a quest giver stands by searching the quest screen's NPC list for the name
 * and taking the position in that list as the island number. The list and the three giver places
 * must therefore keep the same order. The type description beside it hands the place fields to the
 * type builder by name.
 */
#include "Environment/AllLocations.h"

#include "Quest/UI_Quest.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

std::pair<int, engine::Vector3> AllLocations::GetNPCLocation(const std::string& npc_name) const {
  const UI_Quest* quests = npc_list_holder.Get();
  if (!quests) return {-1, engine::Vector3{0, 0, 0}};
  // The order is the island number: 0 starter, 1 jungle, 2 village.
  const engine::Ref<engine::Transform>* givers[] = {&pirate_starter_quest, &jungle_quest, &pirate_village_quest};
  for (size_t i = 0; i < quests->quest_npcs.size(); ++i) {
    const QuestNPC* npc = quests->quest_npcs[i].Get();
    // An empty entry is skipped but still counts, so later givers keep their numbers.
    if (!npc || npc->npc_name != npc_name) continue;
    if (i > 2) continue;  // a giver beyond the three islands has no place here
    const engine::Transform* at = givers[i]->Get();
    // The island number is valid even when the place is missing and the position zero, so test the
    // number for -1, not the position.
    return {static_cast<int>(i), at ? at->GetPosition() : engine::Vector3{0, 0, 0}};
  }
  return {-1, engine::Vector3{0, 0, 0}};
}

void AllLocations::Describe(engine::TypeBuilder<AllLocations>& type) {
  type.Field("pirate_starter_1", &AllLocations::pirate_starter_1)
      .Field("pirate_starter_2", &AllLocations::pirate_starter_2)
      .Field("jungle_1", &AllLocations::jungle_1)
      .Field("jungle_2", &AllLocations::jungle_2)
      .Field("jungle_3", &AllLocations::jungle_3)
      .Field("pirate_village_1", &AllLocations::pirate_village_1)
      .Field("pirate_village_2", &AllLocations::pirate_village_2)
      .Field("pirate_village_3", &AllLocations::pirate_village_3)
      .Field("pirate_starter_quest", &AllLocations::pirate_starter_quest)
      .Field("jungle_quest", &AllLocations::jungle_quest)
      .Field("pirate_village_quest", &AllLocations::pirate_village_quest)
      .Field("spawn_island_1", &AllLocations::spawn_island_1)
      .Field("spawn_island_2", &AllLocations::spawn_island_2)
      .Field("spawn_island_3", &AllLocations::spawn_island_3)
      .Field("boat_dealer_island_1", &AllLocations::boat_dealer_island_1)
      .Field("boat_dealer_island_2", &AllLocations::boat_dealer_island_2)
      .Field("boat_dealer_island_3", &AllLocations::boat_dealer_island_3)
      .Field("island_collider_detectors", &AllLocations::island_collider_detectors);
}

}  // namespace game
