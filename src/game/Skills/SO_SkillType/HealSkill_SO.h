#pragma once
// A heal amount named by skills; how it is applied is the skill's own.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class HealSkill_SO : public SkillTypeBase_SO {
 public:
  static void Describe(engine::TypeBuilder<HealSkill_SO>& type);
  int HealValue = 0;
};

}  // namespace game
