/*
 * Registers two skill fields on top of the base weapon's. The five animation states outnumber the
 * three skills counted in the header, so states and skills do not pair by index.
 */
#include "Weapons/bossDungeon0002.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void bossDungeon0002::Describe(engine::TypeBuilder<bossDungeon0002>& type) {
  type.Base<EnemyWeaponKind>()
      .Field("_skillFirst", &bossDungeon0002::_skillFirst)
      .Field("_skillSecond", &bossDungeon0002::_skillSecond);
}

std::span<const std::string_view> bossDungeon0002::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "skill_2", "leap_slam_01", "leap_slam_04", "leap_slam_05"};
  return kStates;
}

}  // namespace game
