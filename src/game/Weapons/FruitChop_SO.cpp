/*
 * Supplies the Chop fruit's three states: 0 is tackle, 1 is dance, 2 is party, and 3 plays
 * nothing.
 */
#include "Weapons/FruitChop_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FruitChop_SO::Describe(engine::TypeBuilder<FruitChop_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> FruitChop_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"tackle", "dance", "party"};
  return kStates;
}

}  // namespace game
