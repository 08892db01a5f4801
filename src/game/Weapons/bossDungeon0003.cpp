/*
 * Registers one skill field under the key "_firstSkill" although the member is _skillFirst; data
 * written with that key stops matching if the string is renamed.
 */
#include "Weapons/bossDungeon0003.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void bossDungeon0003::Describe(engine::TypeBuilder<bossDungeon0003>& type) {
  type.Base<EnemyWeaponKind>().Field("_firstSkill", &bossDungeon0003::_skillFirst);
}

std::span<const std::string_view> bossDungeon0003::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "skill"};
  return kStates;
}

}  // namespace game
