#include "Human/Enemy/TrainingTarget.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void TrainingTarget::Describe(engine::TypeBuilder<TrainingTarget>& type) {
  type.Base<EntityBase>()
      .Field("hp", &TrainingTarget::hp)
      .AtLeast(1.0)
      .Field("exp_min", &TrainingTarget::exp_min)
      .AtLeast(0.0)
      .Field("exp_max", &TrainingTarget::exp_max)
      .AtLeast(0.0);
}

void TrainingTarget::EntityStart() {
  entityCurrentMaxHP = hp;
  _currentHP = hp;
  entityExpMin = exp_min;
  // A range given upside down still rolls within what was written.
  entityExpMax = std::max(exp_min, exp_max);
}

}  // namespace game
