/*
 * Finds an enemy's stats by quest and reports bad rows when the asset is enabled. OnEnable only
 * logs and leaves the rows as they are; EnemyBase::SetEnemyStat does the mending when it receives
 * such numbers.
 */
#include "Human/Enemy/EnemyStatTable.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void EnemyStatTable::Describe(engine::TypeBuilder<EnemyStatTable>& type) {
  type.Field("entries", &EnemyStatTable::entries);
}

// The result points into `entries`, so it must not be kept across a change to that vector.
const EnemyStat* EnemyStatTable::Find(QuestID quest) const {
  for (const EnemyStatEntry& entry : entries) {
    if (entry.quest_id == quest) return &entry.stat;
  }
  return nullptr;
}

void EnemyStatTable::OnEnable() {
  auto below = [&](size_t i, const char* field, int value, int floor, const char* against) {
    if (value >= floor) return;
    if (against) {
      engine::Log::Warning("{}: EnemyStatTable, field 'entries[{}].stat.{}': {} is below {} {}", GetName(), i, field,
                           value, against, floor);
    } else {
      engine::Log::Warning("{}: EnemyStatTable, field 'entries[{}].stat.{}': {} is below 0", GetName(), i, field,
                           value);
    }
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const EnemyStat& stat = entries[i].stat;
    if (stat.hp <= 0) {
      engine::Log::Warning(
          "{}: EnemyStatTable, field 'entries[{}].stat.hp': {} is not above 0; those enemies keep their HP", GetName(),
          i, stat.hp);
    }
    below(i, "damage", stat.damage, 0, nullptr);
    below(i, "exp_min", stat.exp_min, 0, nullptr);
    // The floor is exp_min, or 0 if that is negative. 10..4 is reported as below exp_min 10,
    // -5..-2 as below 0, and -5..3 passes this check.
    below(i, "exp_max", stat.exp_max, std::max(stat.exp_min, 0), stat.exp_min > 0 ? "exp_min" : nullptr);
    below(i, "gold_min", stat.gold_min, 0, nullptr);
    below(i, "gold_max", stat.gold_max, std::max(stat.gold_min, 0), stat.gold_min > 0 ? "gold_min" : nullptr);
    if (!(entries[i].stat.attack_speed > 0.0f)) {
      engine::Log::Warning(
          "{}: EnemyStatTable, field 'entries[{}].stat.attack_speed': {} is not above 0; those "
          "enemies keep their weapon's designed attack times",
          GetName(), i, entries[i].stat.attack_speed);
    }
    // Only earlier rows are compared, and the search stops at the first match, which is the row
    // Find returns. With quests A, B, A, A, rows 2 and 3 both name entries[0].
    for (size_t j = 0; j < i; ++j) {
      if (entries[j].quest_id != entries[i].quest_id) continue;
      engine::Log::Warning(
          "{}: EnemyStatTable, field 'entries[{}]': quest {} is already listed at entries[{}]; "
          "this row is ignored",
          GetName(), i, static_cast<int>(entries[i].quest_id), j);
      break;
    }
  }
}

}  // namespace game
