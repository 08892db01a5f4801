#pragma once
// The player-like enemy's entity. This holds what its dash reads and sets;
// the enemy's approach, circling, skill choice and start grow with its own
// code.

#include "Human/Enemy/EnemyBase.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class PlayerCharacter;

class PlayerEnemyEntityBase : public EnemyBase {
 public:
  engine::Ref<PlayerCharacter> player;
  bool isDashing = false;
  engine::Ref<SO_Dash_EnemyPlayer> _dash_enemy_player;
  engine::Ref<SkillBaseObjectPart> _dash_skill;
  engine::Vector3 targetDashDirection{0, 0, 0};
};

}  // namespace game
