#pragma once
// The enemy that fights the way the player does. Its tree drives it through
// the three per-tick operations below; the class grows with its own code.

#include "Human/Enemy/EnemyBase.h"

namespace game {

class PlayerEnemyEntityBase : public EnemyBase {
 public:
  // One tick of approach towards the player.
  virtual void MoveToPlayer() {}
  // One tick of circling around the player.
  virtual void MoveAroundPlayer() {}
  // One tick of attack: true when a skill was started this tick.
  virtual bool AttackPlayer() { return true; }
};

}  // namespace game
