/*
 * Supplies the Cutlass's animation state names and its single blade placement. SwordWeaponKind
 * reads the placement when the sword is taken in hand or put away.
 */
#include "Weapons/SwordCutlass_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordCutlass_SO::Describe(engine::TypeBuilder<SwordCutlass_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> SwordCutlass_SO::AnimationStates() const {
  // Static, because the returned span only points at the array.
  static constexpr std::string_view kStates[] = {"sword_cutlass_atk1", "sword_cutlass_atk2", "sword_cutlass_atk3",
                                                 "sword_cutlass_atk4", "QuietRush",          "AirSlash"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> SwordCutlass_SO::Blades() const {
  // One row, so only the main model moves: right hand while held, holding root while put away.
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
       {HoldingPoint::Root, {-0.023f, 0.04f, -0.035f}, {49.0f, 90.0f, 275.0f}}},
  };
  return kBlades;
}

}  // namespace game
