#pragma once
// The Dual Katana: a blade in each hand, both worn on the chest.

#include "Weapons/SwordWeaponKind.h"

namespace game {

class SwordDualKatana_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<SwordDualKatana_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.1f; }
  int LastCrossfadeIndex() const override { return 5; }
  std::span<const BladePlacement> Blades() const override;
};

}  // namespace game
