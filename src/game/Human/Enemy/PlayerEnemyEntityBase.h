#pragma once
// The player-like enemy's entity. This holds what its dash reads and sets and
// the three per-tick operations its tree drives it through; the approach,
// circling, skill choice and start grow with its own code.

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

  // One tick of approach towards the player.
  virtual void MoveToPlayer() {}
  // One tick of circling around the player.
  virtual void MoveAroundPlayer() {}
  // One tick of attack: true when a skill was started this tick.
  virtual bool AttackPlayer() { return true; }
};

}  // namespace game
