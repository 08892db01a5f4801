#pragma once
// The weapon of dungeon boss 4: a normal attack and one skill.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class bossDungeon0004 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<bossDungeon0004>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 2; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
