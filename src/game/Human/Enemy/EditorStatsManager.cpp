/*
 * Start goes through the stat table row by row, collects the enemies of the row's quest area and
 * writes the row's values into each of them. EnemiesOf turns the differently typed scene lists
 * into plain EnemyBase pointers, so SetEachEnemyStat can treat all kinds alike. The pointers are
 * only borrowed for that call.
 */
#include "Human/Enemy/EditorStatsManager.h"

#include "Human/Enemy/EnemyStatTable.h"
#include "Human/Enemy/enemy_jungle_0001.h"
#include "Human/Enemy/enemy_jungle_0002.h"
#include "Human/Enemy/enemy_jungle_0003.h"
#include "Human/Enemy/enemy_pirate_0001.h"
#include "Human/Enemy/enemy_pirate_0002.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <set>

namespace game {
namespace {

// A vector of references to a derived enemy doesn't convert to one of base pointers, so the
// entries are copied one at a time. Empty references are dropped and the order is kept. The
// conversion to EnemyBase needs the full enemy classes, hence the includes above.
template <class T>
void Collect(const std::vector<engine::Ref<T>>& list, std::vector<EnemyBase*>& out) {
  for (const engine::Ref<T>& enemy : list) {
    if (enemy) out.push_back(enemy.Get());
  }
}

}  // namespace

void EditorStatsManager::Describe(engine::TypeBuilder<EditorStatsManager>& type) {
  type.Field("enemies", &EditorStatsManager::enemies)
      .Field("enemies_pirate_0001", &EditorStatsManager::enemies_pirate_0001)
      .Field("enemies_pirate_0002", &EditorStatsManager::enemies_pirate_0002)
      .Field("enemies_jungle_0001", &EditorStatsManager::enemies_jungle_0001)
      .Field("enemies_jungle_0002", &EditorStatsManager::enemies_jungle_0002)
      .Field("enemies_jungle_0003", &EditorStatsManager::enemies_jungle_0003)
      .Field("enemies_pirate_village_0001", &EditorStatsManager::enemies_pirate_village_0001)
      .Field("enemies_pirate_village_0002", &EditorStatsManager::enemies_pirate_village_0002)
      .Field("enemies_pirate_village_0003", &EditorStatsManager::enemies_pirate_village_0003);
}

void EditorStatsManager::SetEachEnemyStat(std::span<EnemyBase* const> list, const EnemyStat& stat) {
  for (EnemyBase* enemy : list) {
    // EnemiesOf already leaves out nulls; this check covers other callers of the public method.
    if (!enemy) continue;
    // The enemy's own first-frame set-up would otherwise reset what lands here.
    enemy->EntityFirstFrame();
    enemy->SetEnemyStat(stat.hp, stat.damage, stat.attack_speed, stat.exp_min, stat.exp_max, stat.gold_min,
                        stat.gold_max);
  }
}

// The switch has no default, so an id without a case returns an empty list and its row changes
// nothing.
std::vector<EnemyBase*> EditorStatsManager::EnemiesOf(QuestID quest) const {
  std::vector<EnemyBase*> out;
  switch (quest) {
    case QuestID::pirate_starter_1:
      Collect(enemies_pirate_0001, out);
      break;
    case QuestID::pirate_starter_2:
      Collect(enemies_pirate_0002, out);
      break;
    case QuestID::jungle_1:
      Collect(enemies_jungle_0001, out);
      break;
    case QuestID::jungle_2:
      Collect(enemies_jungle_0002, out);
      break;
    case QuestID::jungle_3:
      Collect(enemies_jungle_0003, out);
      break;
    case QuestID::pirate_village_1:
      Collect(enemies_pirate_village_0001, out);
      break;
    case QuestID::pirate_village_2:
      Collect(enemies_pirate_village_0002, out);
      break;
    case QuestID::pirate_village_3:
      Collect(enemies_pirate_village_0003, out);
      break;
  }
  return out;
}

void EditorStatsManager::ApplyStats() {
  // Leaves before any enemy is touched, so their first-frame set-up isn't triggered from here
  // either.
  if (!enemies) {
    engine::Log::Warning("{}: EditorStatsManager, field 'enemies': no stat table; island enemies keep their defaults",
                         GetGameObject().GetName());
    return;
  }
  // Holds the ids already handled. With rows jungle_1, jungle_2, jungle_1, the third insert
  // reports false and that row is skipped.
  std::set<QuestID> applied;
  for (const EnemyStatEntry& entry : enemies->entries) {
    // A repeated row was reported when the table loaded; the first one counts.
    if (!applied.insert(entry.quest_id).second) continue;
    const std::vector<EnemyBase*> list = EnemiesOf(entry.quest_id);
    SetEachEnemyStat(list, entry.stat);
  }
}

void EditorStatsManager::Start() { ApplyStats(); }

}  // namespace game
