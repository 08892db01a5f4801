#pragma once
// Slowing: the designer's share and length of a slow; no effect of its own yet.

#include "Skills/SO_SkillType/LightCCBase_SO.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class SlowSkill_SO : public LightCCBase_SO {
 public:
  static void Describe(engine::TypeBuilder<SlowSkill_SO>& type);
  float SlowPercent = 0.0f;
  float SlowDuration = 0.0f;
};

}  // namespace game
