/*
 * Declares the Saber's own values for the behaviour that SwordWeaponKind shares among swords.
 */
#pragma once
// The Saber: one-handed, worn on the chest.

#include "Weapons/SwordWeaponKind.h"

namespace game {

class SwordSaber_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<SwordSaber_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.01f; }
  int LastCrossfadeIndex() const override { return 5; }
  std::span<const BladePlacement> Blades() const override;
  // Having a value at all, however short, sends the hold through the DelayHoldWeapon coroutine.
  std::optional<float> HoldDelay() const override { return 0.01f; }
};

}  // namespace game
