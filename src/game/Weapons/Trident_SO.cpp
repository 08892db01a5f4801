/*
 * Supplies the Trident's animation state names and its one blade placement, which SwordWeaponKind
 * applies on hold and put-away.
 */
#include "Weapons/Trident_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void Trident_SO::Describe(engine::TypeBuilder<Trident_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> Trident_SO::AnimationStates() const {
  // Nine entries: the second skill takes indices 5 to 8, while LastCrossfadeIndex returns 3, the
  // index of "atk4".
  static constexpr std::string_view kStates[] = {
      "atk1", "atk2", "atk3", "atk4", "skill_1", "skill_2_start", "skill_2_start_loop", "skill_2_loop", "skill_2_end"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> Trident_SO::Blades() const {
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.0053f, -0.0001f, -0.0368f}, {89.411f, 0.0f, 0.0f}},
       {HoldingPoint::Chest, {0.1175f, -0.0421f, 0.0865f}, {83.796f, -122.38f, 4.957f}}},
  };
  return kBlades;
}

}  // namespace game
