#pragma once
// Bare hands: four combo blows, a tackle and a ground smash.

#include "Weapons/PlayerWeaponKind.h"

namespace game {

class HandCombat_SO final : public PlayerWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<HandCombat_SO>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.05f; }
  int LastCrossfadeIndex() const override { return 3; }
};

}  // namespace game
