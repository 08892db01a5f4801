#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"

#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_Dash_EnemyPlayer::Describe(engine::TypeBuilder<SBOP_Dash_EnemyPlayer>& type) {
  type.Base<DashObjectPartBase>();
}

void SBOP_Dash_EnemyPlayer::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<SO_Dash_EnemyPlayer*>(shared_skill_base.Get());
}

void SBOP_Dash_EnemyPlayer::InitSkill() { tempPlayer = dynamic_cast<PlayerEnemyEntityBase*>(entityBase.Get()); }

const MovingSkill_SO* SBOP_Dash_EnemyPlayer::Moving() const {
  const SO_Dash_EnemyPlayer* definition = unique_skill_base_so.Get();
  return definition ? definition->movingType.Get() : nullptr;
}

void SBOP_Dash_EnemyPlayer::SetDashing(bool dashing) {
  if (PlayerEnemyEntityBase* enemy = tempPlayer.Get()) enemy->isDashing = dashing;
}

engine::Vector3 SBOP_Dash_EnemyPlayer::DashDirection() const {
  const PlayerEnemyEntityBase* enemy = tempPlayer.Get();
  return enemy ? enemy->targetDashDirection : engine::Vector3{0, 0, 0};
}

PlayerSoundPlayer* SBOP_Dash_EnemyPlayer::DashSoundPlayer() const {
  const PlayerEnemyEntityBase* enemy = tempPlayer.Get();
  const PlayerCharacter* player = enemy ? enemy->player.Get() : nullptr;
  return player ? player->player_sound_player.Get() : nullptr;
}

}  // namespace game
