/*
 * Supplies the bare-hand states. The four blows must stay at 0 to 3, the range allowed to
 * cross-fade; QuickTackle at 4 and GroundSmash at 5 start at once.
 */
#include "Weapons/HandCombat_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void HandCombat_SO::Describe(engine::TypeBuilder<HandCombat_SO>& type) { type.Base<PlayerWeaponKind>(); }

std::span<const std::string_view> HandCombat_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"hand_cb_atk1", "hand_cb_atk2", "hand_cb_atk3",
                                                 "hand_cb_atk4", "QuickTackle",  "GroundSmash"};
  return kStates;
}

}  // namespace game
