#pragma once
// The player-like enemy's dash: along the direction its AI chose, heard
// through the player's sound player; the enemy's dashing flag is set while
// it runs.

#include "Skills/Dash/DashObjectPartBase.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"

namespace game {

class SBOP_Dash_EnemyPlayer final : public DashObjectPartOf<SO_Dash_EnemyPlayer, PlayerEnemyEntityBase> {
 public:
  static void Describe(engine::TypeBuilder<SBOP_Dash_EnemyPlayer>& type);

 protected:
  engine::Vector3 DashDirection() const override;
  PlayerSoundPlayer* DashSoundPlayer() const override;
};

}  // namespace game
