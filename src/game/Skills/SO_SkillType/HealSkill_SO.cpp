/*
 * Registers the heal amount for serialization, so an asset can set it.
 */
#include "Skills/SO_SkillType/HealSkill_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void HealSkill_SO::Describe(engine::TypeBuilder<HealSkill_SO>& type) {
  type.Field("HealValue", &HealSkill_SO::HealValue);
}

}  // namespace game
