/*
 * Gives the shared dash its player side: a direction from the walking input or the aim, and the
 * player's own sound player. Both are read from the player found by InitSkill.
 */
#include "Skills/Dash/SBOP_Dash.h"

#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_Dash::Describe(engine::TypeBuilder<SBOP_Dash>& type) { type.Base<DashObjectPartBase>(); }

engine::Vector3 SBOP_Dash::DashDirection() const {
  const PlayerCharacter* player = tempPlayer.Get();
  const MoveBehaviour* move = player ? player->moveBehaviour.Get() : nullptr;
  // The limit is on the squared length, so 1e-10 means a length of 1e-5. The vector is passed on
  // at its own length, not normalized.
  if (move && move->targetDirection.SqrMagnitude() >= kNoDirection) return move->targetDirection;
  return arrow_skill_direction;
}

PlayerSoundPlayer* SBOP_Dash::DashSoundPlayer() const {
  const PlayerCharacter* player = tempPlayer.Get();
  return player ? player->player_sound_player.Get() : nullptr;
}

}  // namespace game
