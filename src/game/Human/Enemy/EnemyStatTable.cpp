#include "Human/Enemy/EnemyStatTable.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EnemyStatTable::Describe(engine::TypeBuilder<EnemyStatTable>& type) {
  type.Field("entries", &EnemyStatTable::entries);
}

const EnemyStat* EnemyStatTable::Find(QuestID quest) const {
  for (const EnemyStatEntry& entry : entries) {
    if (entry.quest_id == quest) return &entry.stat;
  }
  return nullptr;
}

void EnemyStatTable::OnEnable() {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!(entries[i].stat.attack_speed > 0.0f)) {
      engine::Log::Warning(
          "{}: EnemyStatTable, field 'entries[{}].stat.attack_speed': {} is not above 0; those "
          "enemies keep their weapon's designed attack times",
          GetName(), i, entries[i].stat.attack_speed);
    }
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
