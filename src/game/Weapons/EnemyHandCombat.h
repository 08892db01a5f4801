#pragma once
// The weapon of the ordinary bare-handed island enemies: a normal attack.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class EnemyHandCombat final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<EnemyHandCombat>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 1; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
