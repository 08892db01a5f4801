/*
 * Supplies the Rocket fruit's six states. The digit in a name is not its animation number: 2 plays
 * RocketCrash and 3 plays RocketCrash 0.
 */
#include "Weapons/FruitRocket_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FruitRocket_SO::Describe(engine::TypeBuilder<FruitRocket_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> FruitRocket_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"MissileFist",   "AirStrike",     "RocketCrash",
                                                 "RocketCrash 0", "RocketCrash 1", "RocketCrash 2"};
  return kStates;
}

}  // namespace game
