#pragma once
// The weapon of dungeon enemy 1: a normal attack.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class enemyDungeon0001 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<enemyDungeon0001>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  size_t SkillCount() const override { return 1; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
