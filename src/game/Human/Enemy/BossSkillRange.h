#pragma once
// A boss skill's ground marker: grows to the skill's size in 0.4 s where the
// skill lands, and vanishes at once when hidden.

#include "Human/Enemy/SkillRange.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class BossSkillRange : public SkillRange {
 public:
  static void Describe(engine::TypeBuilder<BossSkillRange>& type);
  static constexpr float kGrowSeconds = 0.4f;

  engine::TweenHandle tween;

  void DisplaySkillRange(const engine::Vector3& position, float max_size) override;
  void HideSkillRange() override;
};

}  // namespace game
