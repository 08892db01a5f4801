#pragma once
// The player-like enemy's dash: along the direction its AI chose, heard
// through the player's sound player; the enemy's dashing flag is set while
// it runs.

#include "Skills/Dash/DashObjectPartBase.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"

namespace game {

class SBOP_Dash_EnemyPlayer final : public DashObjectPartBase {
 public:
  static void Describe(engine::TypeBuilder<SBOP_Dash_EnemyPlayer>& type);

  engine::Ref<SO_Dash_EnemyPlayer> unique_skill_base_so;
  engine::Ref<PlayerEnemyEntityBase> tempPlayer;

  void SetUniqueSkillBase() override;
  void InitSkill() override;

 protected:
  const MovingSkill_SO* Moving() const override;
  bool HasDashUser() const override { return static_cast<bool>(tempPlayer); }
  void SetDashing(bool dashing) override;
  engine::Vector3 DashDirection() const override;
  PlayerSoundPlayer* DashSoundPlayer() const override;
};

}  // namespace game
