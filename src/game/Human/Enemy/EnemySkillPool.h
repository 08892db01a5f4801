#pragma once
// The weapons of one enemy: its main weapon and, for the player-like enemy,
// two extra ones. The class grows with the enemies' own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EnemyBase;
class WeaponObjectPart;

class EnemySkillPool : public engine::Component {
 public:
  engine::Ref<EnemyBase> enemy;
  engine::Ref<WeaponObjectPart> enemy_weapon;
  engine::Ref<WeaponObjectPart> enemy_weapon_2;
  engine::Ref<WeaponObjectPart> enemy_weapon_3;
};

}  // namespace game
