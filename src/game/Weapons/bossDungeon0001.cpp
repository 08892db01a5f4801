/*
 * Registers one skill field on top of the base weapon's and names two animation states, held in
 * static storage so the returned span stays valid.
 */
#include "Weapons/bossDungeon0001.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void bossDungeon0001::Describe(engine::TypeBuilder<bossDungeon0001>& type) {
  type.Base<EnemyWeaponKind>().Field("_skillFirst", &bossDungeon0001::_skillFirst);
}

std::span<const std::string_view> bossDungeon0001::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "skill"};
  return kStates;
}

}  // namespace game
