#pragma once
// The weapon of dungeon enemy 2: a normal attack.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class enemyDungeon0002 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<enemyDungeon0002>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 1; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
