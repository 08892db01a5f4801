#pragma once
// The Cutlass: one-handed, worn at the hip, reaches the hand a quarter second after it is drawn.

#include "Weapons/SwordWeaponKind.h"

namespace game {

class SwordCutlass_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<SwordCutlass_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.01f; }
  int LastCrossfadeIndex() const override { return 5; }
  std::span<const BladePlacement> Blades() const override;
  std::optional<float> HoldDelay() const override { return 0.25f; }
};

}  // namespace game
