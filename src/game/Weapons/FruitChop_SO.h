#pragma once
// The Chop fruit: numbered per skill step; never cross-fades.

#include "Weapons/PlayerWeaponKind.h"

namespace game {

class FruitChop_SO final : public PlayerWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<FruitChop_SO>& type);

  WeaponType KindType() const override { return WeaponType::Fruit; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
