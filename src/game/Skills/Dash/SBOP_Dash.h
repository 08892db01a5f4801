#pragma once
// The player's dash: along the walking direction, or along the aim when the
// walking stick is idle; the player's dashing flag is set while it runs.

#include "Skills/Dash/DashObjectPartBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/Dash/SO_Dash.h"

namespace game {

class SBOP_Dash final : public DashObjectPartBase {
 public:
  static void Describe(engine::TypeBuilder<SBOP_Dash>& type);

  engine::Ref<SO_Dash> unique_skill_base_so;
  engine::Ref<PlayerCharacter> tempPlayer;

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
