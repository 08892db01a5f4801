/*
 * Sets the mace's values by overriding what SwordWeaponKind asks for; it holds no data of its own.
 */
#pragma once
// The Iron Mace: one-handed, worn at the hip.

#include "Weapons/SwordWeaponKind.h"

namespace game {

class IronMace_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<IronMace_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.05f; }
  // Number 3 is atk4 in the state table, so skill_1 and skill_2 at 4 and 5 lie beyond the limit.
  int LastCrossfadeIndex() const override { return 3; }
  std::span<const BladePlacement> Blades() const override;
  std::optional<float> HoldDelay() const override { return 0.01f; }
};

}  // namespace game
