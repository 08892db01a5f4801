#pragma once
// An enemy's weapons: the main one it fights with and two optional extras.
// On the first frame each present weapon is initialised for the enemy and
// the main one becomes the enemy's weapon object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EnemyBase;
class WeaponObjectPart;

class EnemySkillPool : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EnemySkillPool>& type);

  engine::Ref<EnemyBase> enemy;
  engine::Ref<WeaponObjectPart> enemy_weapon;
  engine::Ref<WeaponObjectPart> enemy_weapon_2;
  engine::Ref<WeaponObjectPart> enemy_weapon_3;

  void Start() override;
};

}  // namespace game
