#pragma once
// The Bomb fruit: four skills, numbered per skill step; never cross-fades.

#include "Weapons/PlayerWeaponKind.h"

namespace game {

class FruitBomb_SO final : public PlayerWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<FruitBomb_SO>& type);

  WeaponType KindType() const override { return WeaponType::Fruit; }
  bool HasUltimate() const override { return true; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
