#pragma once
// The player's dash: along the walking direction, or along the aim when the
// walking stick is idle; the player's dashing flag is set while it runs.

#include "Skills/Dash/DashObjectPartBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "Skills/Dash/SO_Dash.h"

namespace game {

class SBOP_Dash final : public DashObjectPartOf<SO_Dash, PlayerCharacter> {
 public:
  static void Describe(engine::TypeBuilder<SBOP_Dash>& type);

 protected:
  engine::Vector3 DashDirection() const override;
  PlayerSoundPlayer* DashSoundPlayer() const override;
};

}  // namespace game
