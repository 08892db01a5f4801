/*
 * Supplies the Dual Katana's animation state names and the placements of its two blades.
 * SwordWeaponKind walks the placement rows, so one hold or put-away moves both models.
 */
#include "Weapons/SwordDualKatana_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordDualKatana_SO::Describe(engine::TypeBuilder<SwordDualKatana_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> SwordDualKatana_SO::AnimationStates() const {
  // LastCrossfadeIndex returns 5, the index of the final entry here.
  static constexpr std::string_view kStates[] = {"sword_dualkatana_atk1",
                                                 "sword_dualkatana_atk2",
                                                 "sword_dualkatana_atk3",
                                                 "sword_dualkatana_atk4",
                                                 "Whirlwind",
                                                 "Tornado"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> SwordDualKatana_SO::Blades() const {
  // Put away, both blades hang from the same chest point, on opposite sides of it along the local
  // z axis: -0.0502 for the main blade and 0.0515 for the second.
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
       {HoldingPoint::Chest, {-0.0454f, -0.0303f, -0.0502f}, {-3.565f, 49.215f, 180.0f}}},
      {Blade::Sub,
       {HoldingPoint::LeftHand, {-0.01f, 0.0f, 0.0f}, {180.0f, 0.0f, 180.0f}},
       {HoldingPoint::Chest, {-0.0449f, -0.0271f, 0.0515f}, {-0.477f, 131.529f, -3.533f}}},
  };
  return kBlades;
}

}  // namespace game
