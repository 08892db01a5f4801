/*
 * Registers one skill field, again keyed "_firstSkill" for the member _skillFirst. The header
 * counts two skills, yet there are four animation states, three of them jump_slam steps.
 */
#include "Weapons/bossDungeon0004.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void bossDungeon0004::Describe(engine::TypeBuilder<bossDungeon0004>& type) {
  type.Base<EnemyWeaponKind>().Field("_firstSkill", &bossDungeon0004::_skillFirst);
}

std::span<const std::string_view> bossDungeon0004::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "jump_slam_01", "jump_slam_03", "jump_slam_04"};
  return kStates;
}

}  // namespace game
