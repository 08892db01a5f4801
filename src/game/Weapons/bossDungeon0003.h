#pragma once
// The weapon of dungeon boss 3: a normal attack and one skill.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class bossDungeon0003 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<bossDungeon0003>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 2; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
