/*
 * Supplies four hand blows as animation numbers 0 to 3 and adds no fields, since the base already
 * describes the normal attack.
 */
#include "Weapons/EnemyHandCombat.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EnemyHandCombat::Describe(engine::TypeBuilder<EnemyHandCombat>& type) { type.Base<EnemyWeaponKind>(); }

std::span<const std::string_view> EnemyHandCombat::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"hand_cb_atk1", "hand_cb_atk2", "hand_cb_atk3", "hand_cb_atk4"};
  return kStates;
}

}  // namespace game
