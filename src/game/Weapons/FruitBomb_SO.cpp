/*
 * Supplies the Bomb fruit's seven states. Position is the animation number, not the suffix: 1
 * plays targeted_3 and 6 plays explosive_jump.
 */
#include "Weapons/FruitBomb_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FruitBomb_SO::Describe(engine::TypeBuilder<FruitBomb_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> FruitBomb_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"targeted_1",   "targeted_3",   "bomb_grab_1",   "bomb_grab_3",
                                                 "lane_mines_1", "lane_mines_3", "explosive_jump"};
  return kStates;
}

}  // namespace game
