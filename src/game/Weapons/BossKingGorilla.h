#pragma once
// The weapon of the gorilla island boss: a normal attack and one skill.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class BossKingGorilla final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<BossKingGorilla>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 2; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
