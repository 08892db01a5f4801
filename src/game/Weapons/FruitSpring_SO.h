#pragma once
// The Spring fruit: four skills, numbered per skill step; never cross-fades.

#include "Weapons/PlayerWeaponKind.h"

namespace game {

class FruitSpring_SO final : public PlayerWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<FruitSpring_SO>& type);

  WeaponType KindType() const override { return WeaponType::Fruit; }
  bool HasUltimate() const override { return true; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
