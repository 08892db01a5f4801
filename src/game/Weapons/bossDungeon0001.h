#pragma once
// The weapon of dungeon boss 1: a normal attack and one skill.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class bossDungeon0001 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<bossDungeon0001>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 2; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
