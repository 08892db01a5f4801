/*
 * Adds no fields to the base weapon's, and returns two attack states from static storage, so
 * callers may keep the span.
 */
#include "Weapons/enemyDungeon0002.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void enemyDungeon0002::Describe(engine::TypeBuilder<enemyDungeon0002>& type) { type.Base<EnemyWeaponKind>(); }

std::span<const std::string_view> enemyDungeon0002::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"attack", "attack_2"};
  return kStates;
}

}  // namespace game
