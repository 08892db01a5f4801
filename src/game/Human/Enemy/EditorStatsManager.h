#pragma once
// Writes each quest area's stat row into that area's island enemies on the
// first frame. Island enemies get their HP, damage, attack speed and reward
// ranges only from here.

#include "Human/Enemy/EnemyStat.h"
#include "Quest/QuestID.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <span>
#include <vector>

namespace game {

class EnemyBase;
class EnemyStatTable;
class enemy_jungle_0001;
class enemy_jungle_0002;
class enemy_jungle_0003;
class enemy_pirate_0001;
class enemy_pirate_0002;

class EditorStatsManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EditorStatsManager>& type);

  engine::Ref<EnemyStatTable> enemies;
  std::vector<engine::Ref<enemy_pirate_0001>> enemies_pirate_0001;
  std::vector<engine::Ref<enemy_pirate_0002>> enemies_pirate_0002;
  std::vector<engine::Ref<enemy_jungle_0001>> enemies_jungle_0001;
  std::vector<engine::Ref<enemy_jungle_0002>> enemies_jungle_0002;
  std::vector<engine::Ref<enemy_jungle_0003>> enemies_jungle_0003;
  // The village areas are held by enemies of the jungle kinds.
  std::vector<engine::Ref<enemy_jungle_0002>> enemies_pirate_village_0001;
  std::vector<engine::Ref<enemy_jungle_0002>> enemies_pirate_village_0002;
  std::vector<engine::Ref<enemy_jungle_0003>> enemies_pirate_village_0003;

  static void SetEachEnemyStat(std::span<EnemyBase* const> list, const EnemyStat& stat);
  // The enemies of a quest area (empty for an id outside the table).
  std::vector<EnemyBase*> EnemiesOf(QuestID quest) const;
  // Applies every row whose quest id is one of the eight areas.
  void ApplyStats();

  void Start() override;
};

}  // namespace game
