/*
 * Supplies the Saber's animation state names and its one blade placement, which SwordWeaponKind
 * applies when the sword changes place.
 */
#include "Weapons/SwordSaber_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordSaber_SO::Describe(engine::TypeBuilder<SwordSaber_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> SwordSaber_SO::AnimationStates() const {
  // The returned span refers to this array, so it has to outlive the call.
  static constexpr std::string_view kStates[] = {"saber_atk1", "saber_atk2", "saber_atk3",
                                                 "saber_atk4", "skill_1",    "skill_2"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> SwordSaber_SO::Blades() const {
  // Rotations are Euler degrees; Place converts them to a quaternion.
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.0067f, -0.0001f, -0.0022f}, {-179.516f, 0.0f, 90.0f}},
       {HoldingPoint::Chest, {-0.0679f, -0.0229f, -0.0638f}, {-178.803f, 51.758f, 89.857f}}},
  };
  return kBlades;
}

}  // namespace game
