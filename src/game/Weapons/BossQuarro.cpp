/*
 * Supplies the attack states for the sword boss: animation numbers 0 to 3 are the cutlass blows
 * and 4 plays AirSlash.
 */
#include "Weapons/BossQuarro.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BossQuarro::Describe(engine::TypeBuilder<BossQuarro>& type) {
  // The base describes the controller and normal attack but not this field, so the kind adds it.
  type.Base<EnemyWeaponKind>().Field("_skillFirst", &BossQuarro::_skillFirst);
}

std::span<const std::string_view> BossQuarro::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"sword_cutlass_atk1", "sword_cutlass_atk2", "sword_cutlass_atk3",
                                                 "sword_cutlass_atk4", "AirSlash"};
  return kStates;
}

}  // namespace game
