#include "Skills/Dash/SBOP_Dash.h"

#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_Dash::Describe(engine::TypeBuilder<SBOP_Dash>& type) { type.Base<DashObjectPartBase>(); }

void SBOP_Dash::SetUniqueSkillBase() { unique_skill_base_so = dynamic_cast<SO_Dash*>(shared_skill_base.Get()); }

void SBOP_Dash::InitSkill() { tempPlayer = dynamic_cast<PlayerCharacter*>(entityBase.Get()); }

const MovingSkill_SO* SBOP_Dash::Moving() const {
  const SO_Dash* definition = unique_skill_base_so.Get();
  return definition ? definition->movingType.Get() : nullptr;
}

void SBOP_Dash::SetDashing(bool dashing) {
  if (PlayerCharacter* player = tempPlayer.Get()) player->isDashing = dashing;
}

engine::Vector3 SBOP_Dash::DashDirection() const {
  const PlayerCharacter* player = tempPlayer.Get();
  const MoveBehaviour* move = player ? player->moveBehaviour.Get() : nullptr;
  if (move && move->targetDirection.SqrMagnitude() >= kNoDirection) return move->targetDirection;
  return arrow_skill_direction;
}

PlayerSoundPlayer* SBOP_Dash::DashSoundPlayer() const {
  const PlayerCharacter* player = tempPlayer.Get();
  return player ? player->player_sound_player.Get() : nullptr;
}

}  // namespace game
