/*
 * Registers the enemy dash's moving module and lists it as the only effect type of this separate
 * definition.
 */
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SO_Dash_EnemyPlayer::Describe(engine::TypeBuilder<SO_Dash_EnemyPlayer>& type) {
  type.Base<SkillBase>().Field("movingType", &SO_Dash_EnemyPlayer::movingType);
}

// An unset movingType still yields one entry, an empty one.
std::vector<engine::Ref<SkillTypeBase_SO>> SO_Dash_EnemyPlayer::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(movingType.Get())};
}

}  // namespace game
