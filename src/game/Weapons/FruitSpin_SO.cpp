/*
 * Supplies the Spin fruit's three states by animation number, from RazorWind at 0 to AirSlasher at
 * 2.
 */
#include "Weapons/FruitSpin_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FruitSpin_SO::Describe(engine::TypeBuilder<FruitSpin_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> FruitSpin_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"RazorWind", "TornadoAssault", "AirSlasher"};
  return kStates;
}

}  // namespace game
