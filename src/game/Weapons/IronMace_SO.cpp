/*
 * Supplies the mace's attack states and the placement of its single blade.
 */
#include "Weapons/IronMace_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void IronMace_SO::Describe(engine::TypeBuilder<IronMace_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> IronMace_SO::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"atk1", "atk2", "atk3", "atk4", "skill_1", "skill_2"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> IronMace_SO::Blades() const {
  // One entry for the main blade, with a right-hand placement and a root placement. The array is
  // static because the returned span only points at it and must not outlive it.
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.0053f, 0.0002f, 0.0414f}, {-0.076f, -0.761f, 0.109f}},
       {HoldingPoint::Root, {0.0029f, -0.009f, 0.0392f}, {60.0f, 90.0f, 90.0f}}},
  };
  return kBlades;
}

}  // namespace game
