#pragma once
// The weapon of the sword-wielding island boss: a normal attack and one skill.

#include "Weapons/EnemyWeaponKind.h"

namespace game {

class BossQuarro final : public EnemyWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<BossQuarro>& type);

  WeaponType KindType() const override { return WeaponType::Sword; }
  size_t SkillCount() const override { return 2; }
  std::span<const std::string_view> AnimationStates() const override;
};

}  // namespace game
