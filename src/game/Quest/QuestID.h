#pragma once
// The quests, one per quest area of the islands. The value names leave the
// program as analytics text. The quest code grows around it with its own work.

namespace game {

enum class QuestID {
  pirate_starter_1 = 0,
  pirate_starter_2 = 1,
  jungle_1 = 2,
  jungle_2 = 3,
  jungle_3 = 4,
  pirate_village_1 = 5,
  pirate_village_2 = 6,
  pirate_village_3 = 7,
};

}  // namespace game
