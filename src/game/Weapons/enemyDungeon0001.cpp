/*
 * Adds no fields to the base weapon's. It names two attack animation states although the header
 * counts a single skill.
 */
#include "Weapons/enemyDungeon0001.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemyDungeon0001::Describe(engine::TypeBuilder<enemyDungeon0001>& type) { type.Base<EnemyWeaponKind>(); }

std::span<const std::string_view> enemyDungeon0001::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "attack_2"};
  return kStates;
}

}  // namespace game
