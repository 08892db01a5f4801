#pragma once
// The Triple Katana: a blade in each hand and a third at the head; its first skill plays "skill_2".

#include "Weapons/SwordWeaponKind.h"

namespace game {

class SwordTripleKatana_SO final : public SwordWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<SwordTripleKatana_SO>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  std::span<const std::string_view> AnimationStates() const override;
  float CrossfadeSeconds() const override { return 0.05f; }
  int LastCrossfadeIndex() const override { return 3; }
  std::span<const BladePlacement> Blades() const override;
};

}  // namespace game
