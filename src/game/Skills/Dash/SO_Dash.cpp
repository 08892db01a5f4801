/*
 * Registers the player dash's one moving module and lists it as the skill's only effect type.
 */
#include "Skills/Dash/SO_Dash.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SO_Dash::Describe(engine::TypeBuilder<SO_Dash>& type) {
  type.Base<SkillBase>().Field("movingType", &SO_Dash::movingType);
}

// The list has one entry even when movingType is unset; that entry is then empty.
std::vector<engine::Ref<SkillTypeBase_SO>> SO_Dash::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(movingType.Get())};
}

}  // namespace game
