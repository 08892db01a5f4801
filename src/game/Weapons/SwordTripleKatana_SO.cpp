/*
 * Supplies the Triple Katana's animation state names and the placements of its three blades, which
 * SwordWeaponKind applies row by row.
 */
#include "Weapons/SwordTripleKatana_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordTripleKatana_SO::Describe(engine::TypeBuilder<SwordTripleKatana_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> SwordTripleKatana_SO::AnimationStates() const {
  // Index 4 is "skill_2" and index 5 is "skill_1"; sorting them would swap the two skills'
  // animations.
  static constexpr std::string_view kStates[] = {"atk1", "atk2", "atk3", "atk4", "skill_2", "skill_1"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> SwordTripleKatana_SO::Blades() const {
  // On the chest, Sub and Sub2 use the same offsets as the Dual Katana's Main and Sub.
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.0058f, 0.0001f, 0.0049f}, {0.0f, 0.0f, 4.658f}},
       {HoldingPoint::Root, {-0.0159f, 0.0417f, -0.0391f}, {112.96f, -93.98599f, -101.917f}}},
      {Blade::Sub,
       {HoldingPoint::LeftHand, {-0.0063f, -0.0004f, -0.0056f}, {180.0f, 0.0f, 180.0f}},
       {HoldingPoint::Chest, {-0.0454f, -0.0303f, -0.0502f}, {-3.565f, 49.215f, 180.0f}}},
      {Blade::Sub2,
       {HoldingPoint::Head, {0.008f, 0.02513f, -0.0111f}, {0.0f, 180.0f, 90.0f}},
       {HoldingPoint::Chest, {-0.0449f, -0.0271f, 0.0515f}, {-0.477f, 131.529f, -3.533f}}},
  };
  return kBlades;
}

}  // namespace game
