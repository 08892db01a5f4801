/*
 * Supplies the Spring fruit's six states. Order in the table sets the animation number, so 2 plays
 * spring_spine_3 and 5 plays spring_leap_3.
 */
#include "Weapons/FruitSpring_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FruitSpring_SO::Describe(engine::TypeBuilder<FruitSpring_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> FruitSpring_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"knock",         "spring_spine_1", "spring_spine_3",
                                                 "spring_cannon", "spring_leap",    "spring_leap_3"};
  return kStates;
}

}  // namespace game
