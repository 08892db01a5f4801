#pragma once
// The player-like enemy's dash: the same definition as the player's, kept
// apart so each side is tuned on its own.

#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

namespace game {

class SO_Dash_EnemyPlayer final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<SO_Dash_EnemyPlayer>& type);

  engine::Ref<MovingSkill_SO> movingType;

  const ColliderProperties* GetColliderProperties() override { return nullptr; }
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;
};

}  // namespace game
