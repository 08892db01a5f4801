/*
 * Registers both slow values for serialization, chained on one type builder.
 */
#include "Skills/SO_SkillType/SlowSkill_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SlowSkill_SO::Describe(engine::TypeBuilder<SlowSkill_SO>& type) {
  type.Field("SlowPercent", &SlowSkill_SO::SlowPercent).Field("SlowDuration", &SlowSkill_SO::SlowDuration);
}

}  // namespace game
