#pragma once
// A target to practise on: an enemy with health and the experience its kill
// gives, standing still with no AI. Killed, it falls and hides like any
// enemy; without a spawner it stays down.

#include "Human/Enemy/EnemyBase.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TrainingTarget final : public EnemyBase {
 public:
  static void Describe(engine::TypeBuilder<TrainingTarget>& type);

  int hp = 60;
  int exp_min = 20;
  int exp_max = 20;

  void EntityStart() override;
};

}  // namespace game
