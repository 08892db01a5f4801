/*
 * Supplies this sword's animation state names and its one blade placement, which SwordWeaponKind
 * applies on hold and put-away.
 */
#include "Weapons/SwordWardensSword_SO.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordWardensSword_SO::Describe(engine::TypeBuilder<SwordWardensSword_SO>& type) { type.Base<SwordWeaponKind>(); }

std::span<const std::string_view> SwordWardensSword_SO::AnimationStates() const {
  // The skills sit in number order here, unlike the Triple Katana's list, so an index means a
  // different clip name there.
  static constexpr std::string_view kStates[] = {"atk1", "atk2", "atk3", "atk4", "skill_1", "skill_2"};
  return kStates;
}

std::span<const SwordWeaponKind::BladePlacement> SwordWardensSword_SO::Blades() const {
  static const BladePlacement kBlades[] = {
      {Blade::Main,
       {HoldingPoint::RightHand, {0.01163f, 0.00337f, 0.0024f}, {180.0f, 0.0f, 0.0f}},
       {HoldingPoint::Chest, {-0.07379973f, -0.02057988f, -0.04630813f}, {-1.555f, -128.216f, -3.524f}}},
  };
  return kBlades;
}

}  // namespace game
