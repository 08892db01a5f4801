/*
 * Binds one skill at a time to a HUD button and keeps its icon, cooldown display, stick and lock
 * in step with it. Binding moves the display flags from the old runtime object to the new one,
 * then checks the held weapon's mastery to lock or unlock the button. Unbinding clears both
 * references and hides the stick.
 */
#include "HUD/DynamicSkill.h"

#include "EntityBase.h"
#include "HUD/JoystickBase.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The bound skill is declared as runtime state, apart from the fields laid out in data.
void DynamicSkill::Describe(engine::TypeBuilder<DynamicSkill>& type) {
  type.Field("skill_icon", &DynamicSkill::skill_icon)
      .Field("skill_cd_uiText", &DynamicSkill::skill_cd_uiText)
      .Field("cooldownCover", &DynamicSkill::cooldownCover)
      .Field("entityUsingSkill", &DynamicSkill::entityUsingSkill)
      .Field("childHud_joystick", &DynamicSkill::childHud_joystick)
      .Field("IsNormalAttack", &DynamicSkill::IsNormalAttack)
      .Field("locked_black_img", &DynamicSkill::locked_black_img)
      .Field("lockedObject", &DynamicSkill::lockedObject)
      .Field("redround", &DynamicSkill::redround)
      .Field("level_require_txt", &DynamicSkill::level_require_txt)
      .Field("skill_range_display", &DynamicSkill::skill_range_display)
      .Field("button_function", &DynamicSkill::button_function)
      .RuntimeState("skill_base", &DynamicSkill::skill_base)
      .RuntimeState("skill_SKOP", &DynamicSkill::skill_SKOP);
}

// A button with nothing bound by its first frame starts with its stick hidden.
void DynamicSkill::Start() {
  if (!skill_SKOP && childHud_joystick) childHud_joystick->GetGameObject().SetActive(false);
}

void DynamicSkill::ShowCooldown(bool shown) {
  if (skill_cd_uiText) skill_cd_uiText->GetGameObject().SetActive(shown);
  if (cooldownCover) cooldownCover->SetActive(shown);
}

// The old object's flag is cleared before the new one's is set, so rebinding the same object
// leaves it true. The reverse order would switch its cooldown text off.
void DynamicSkill::CheckCDText(SkillBaseObjectPart& runtime) {
  if (!skill_cd_uiText) return;
  if (skill_SKOP) skill_SKOP->is_can_display_cd = false;
  runtime.is_can_display_cd = true;
  ShowCooldown(runtime.cooldown_timer > 0.0f);
}

void DynamicSkill::ChangeSkill(SkillBase* definition, SkillBaseObjectPart* runtime) {
  if (!runtime) return ChangeSkill(true);
  // Runs while skill_SKOP still holds the previous object, whose display flag it has to clear.
  CheckCDText(*runtime);
  if (childHud_joystick) childHud_joystick->GetGameObject().SetActive(true);
  skill_base = definition;
  if (skill_SKOP) skill_SKOP->isSkillDisplaying = false;
  skill_SKOP = runtime;
  runtime->isSkillDisplaying = true;
  if (skill_icon && definition) skill_icon->SetSprite(definition->skill_icon.Get());
  // Comes last because it reads the skill_base assigned above.
  UpdateLevelRequire();
}

void DynamicSkill::ShowLock(bool shown) {
  for (engine::GameObject* part : {locked_black_img.Get(), lockedObject.Get(), redround.Get()}) {
    if (part) part->SetActive(shown);
  }
}

// Mastery equal to the unlock level is enough: with an unlock level of 5, mastery 4 locks the
// button and shows "5", while mastery 5 unlocks it. If the lock object, skill, entity or held
// weapon is absent, the previous lock state stays.
void DynamicSkill::UpdateLevelRequire() {
  if (!lockedObject || !skill_base || !entityUsingSkill) return;
  const WeaponObjectPart* held = entityUsingSkill->Entity_weaponHolding.Get();
  if (!held) return;
  const int unlock = skill_base->skill_level_unlock;
  locked_ = held->WeaponMasteryLevelCurrent() < unlock;
  if (locked_) {
    ShowLock(true);
    engine::Log::Debug("{} {}", unlock, skill_base->skill_name);
    if (level_require_txt) level_require_txt->SetText(std::to_string(unlock));
    if (button_function) button_function->SetEnabled(false);
    if (skill_range_display) skill_range_display->SetActive(false);
  } else {
    ShowLock(false);
    if (button_function) button_function->SetEnabled(true);
  }
}

// Passing false does nothing.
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
