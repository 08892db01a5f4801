/*
 * Gives the shared dash its enemy side: the direction stored on the enemy, and the sound player of
 * the player that the enemy refers to.
 */
#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_Dash_EnemyPlayer::Describe(engine::TypeBuilder<SBOP_Dash_EnemyPlayer>& type) {
  type.Base<DashObjectPartBase>();
}

engine::Vector3 SBOP_Dash_EnemyPlayer::DashDirection() const {
  const PlayerEnemyEntityBase* enemy = tempPlayer.Get();
  // Without an enemy the direction is zero; UseSkill has then already returned at its HasDashUser
  // check.
  return enemy ? enemy->targetDashDirection : engine::Vector3{0, 0, 0};
}

PlayerSoundPlayer* SBOP_Dash_EnemyPlayer::DashSoundPlayer() const {
  const PlayerEnemyEntityBase* enemy = tempPlayer.Get();
  // Each link may be missing, and PlayAnimation then skips the sound but still plays the
  // animation.
  const PlayerCharacter* player = enemy ? enemy->player.Get() : nullptr;
  return player ? player->player_sound_player.Get() : nullptr;
}

}  // namespace game
