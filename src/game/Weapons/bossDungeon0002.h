#pragma once
// The weapon of dungeon boss 2: a normal attack and two skills.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class bossDungeon0002 final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<bossDungeon0002>& type);

  WeaponType KindType() const override { return WeaponType::Hand; }
  size_t SkillCount() const override { return 3; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
