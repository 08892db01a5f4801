#include "HUD/DynamicSkill.h"

#include "EntityBase.h"
#include "HUD/JoystickBase.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void DynamicSkill::Describe(engine::TypeBuilder<DynamicSkill>& type) {
  type.Field("skill_icon", &DynamicSkill::skill_icon)
      .Field("skill_cd_uiText", &DynamicSkill::skill_cd_uiText)
      .Field("cooldownCover", &DynamicSkill::cooldownCover)
      .Field("entityUsingSkill", &DynamicSkill::entityUsingSkill)
      .Field("childHud_joystick", &DynamicSkill::childHud_joystick)
      .Field("IsNormalAttack", &DynamicSkill::IsNormalAttack)
      .RuntimeState("skill_base", &DynamicSkill::skill_base)
      .RuntimeState("skill_SKOP", &DynamicSkill::skill_SKOP);
}

void DynamicSkill::Start() {
  if (!skill_SKOP && childHud_joystick) childHud_joystick->GetGameObject().SetActive(false);
}

void DynamicSkill::ShowCooldown(bool shown) {
  if (skill_cd_uiText) skill_cd_uiText->GetGameObject().SetActive(shown);
  if (cooldownCover) cooldownCover->SetActive(shown);
}

void DynamicSkill::CheckCDText(SkillBaseObjectPart& runtime) {
  if (!skill_cd_uiText) return;
  if (skill_SKOP) skill_SKOP->is_can_display_cd = false;
  runtime.is_can_display_cd = true;
  ShowCooldown(runtime.cooldown_timer > 0.0f);
}

void DynamicSkill::ChangeSkill(SkillBase* definition, SkillBaseObjectPart* runtime) {
  if (!runtime) return ChangeSkill(true);
  CheckCDText(*runtime);
  if (childHud_joystick) childHud_joystick->GetGameObject().SetActive(true);
  skill_base = definition;
  if (skill_SKOP) skill_SKOP->isSkillDisplaying = false;
  skill_SKOP = runtime;
  runtime->isSkillDisplaying = true;
  if (skill_icon && definition) skill_icon->SetSprite(definition->skill_icon.Get());
}

void DynamicSkill::ChangeSkill(bool isEmptySkill) {
  if (!isEmptySkill) return;
  if (skill_SKOP && skill_cd_uiText) {
    skill_SKOP->isSkillDisplaying = false;
    skill_SKOP->is_can_display_cd = false;
    ShowCooldown(false);
  }
  if (childHud_joystick) childHud_joystick->GetGameObject().SetActive(false);
  skill_base = nullptr;
  skill_SKOP = nullptr;
}

}  // namespace game
