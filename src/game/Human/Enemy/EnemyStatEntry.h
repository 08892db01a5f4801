#pragma once
// One row of the island stat table: a quest area and its enemies' stats.

#include "Human/Enemy/EnemyStat.h"
#include "Quest/QuestID.h"

namespace game {

struct EnemyStatEntry {
  QuestID quest_id = QuestID::pirate_starter_1;
  EnemyStat stat;

  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("quest_id", &EnemyStatEntry::quest_id), Field("stat", &EnemyStatEntry::stat)};
  }
};

}  // namespace game
