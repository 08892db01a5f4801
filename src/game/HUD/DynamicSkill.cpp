#include "HUD/DynamicSkill.h"

#include "EntityBase.h"
#include "HUD/JoystickBase.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

void DynamicSkill::Describe(engine::TypeBuilder<DynamicSkill>& type) {
  type.Field("skill_cd_uiText", &DynamicSkill::skill_cd_uiText)
      .Field("cooldownCover", &DynamicSkill::cooldownCover)
      .Field("entityUsingSkill", &DynamicSkill::entityUsingSkill)
      .Field("childHud_joystick", &DynamicSkill::childHud_joystick)
      .Field("IsNormalAttack", &DynamicSkill::IsNormalAttack)
      .RuntimeState("skill_base", &DynamicSkill::skill_base)
      .RuntimeState("skill_SKOP", &DynamicSkill::skill_SKOP);
}

}  // namespace game
