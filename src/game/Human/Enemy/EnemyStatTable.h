#pragma once
// The island enemies' stats by quest area (designer data): a map from quest
// id to stat record, kept as rows. A quest id listed twice is reported when
// the table loads; the first row counts.

#include "Human/Enemy/EnemyStatEntry.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class EnemyStatTable : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<EnemyStatTable>& type);

  std::vector<EnemyStatEntry> entries;

  // The row of `quest`, or null.
  const EnemyStat* Find(QuestID quest) const;

  void OnEnable() override;
};

}  // namespace game
