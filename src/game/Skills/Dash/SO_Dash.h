#pragma once
// The player's dash: no hitbox, one moving module; the push lasts
// animation_fullEnd_time and the carried push more_time_animation.

#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"

namespace game {

class SO_Dash final : public SkillBase {
 public:
  static void Describe(engine::TypeBuilder<SO_Dash>& type);

  engine::Ref<MovingSkill_SO> movingType;

  const ColliderProperties* GetColliderProperties() override { return nullptr; }
  std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const override;
};

}  // namespace game
