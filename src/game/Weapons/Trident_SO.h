#pragma once
// The Trident: worn on the chest; its second skill plays in four steps.

#include "Weapons/SwordWeaponKind.h"

namespace game {

class Trident_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<Trident_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.05f; }
  int LastCrossfadeIndex() const override { return 3; }
  std::span<const BladePlacement> Blades() const override;
  std::optional<float> HoldDelay() const override { return 0.01f; }
};

}  // namespace game
