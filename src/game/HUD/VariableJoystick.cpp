/*
 * Serves two kinds of control through the same handlers, with isMovingJoystick choosing between
 * them. As a movement stick it places and shows its pad on the press and hides it on the release,
 * swapping the handle's look each time. As a skill button it drives the skill from DrivenSkill(),
 * and startTime links the press to the release. Both kinds end in the base Joystick handler,
 * except for a press whose skill cannot start.
 */
#include "HUD/VariableJoystick.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "Human/Player/MoveToTarget.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillArrowDirection.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

void VariableJoystick::Describe(engine::TypeBuilder<VariableJoystick>& type) {
  type.Base<Joystick>()
      .Field("normal_handle", &VariableJoystick::normal_handle)
      .Field("holding_handle", &VariableJoystick::holding_handle)
      .Field("move_to_target", &VariableJoystick::move_to_target);
}

// Copies the sprite and the size of the given image onto the handle, so the handle object itself
// stays the same one. A null look leaves the handle as it was.
void VariableJoystick::TakeHandleLook(const engine::Image* look) {
  if (!look) return;
  if (handle_image) handle_image->SetSprite(look->GetSprite());
  if (handle) {
    if (const auto* lookRect = look->GetGameObject().GetComponent<engine::RectTransform>()) {
      handle->SetSizeDelta(lookRect->GetSizeDelta());
    }
  }
}

void VariableJoystick::FirstFrameSetUp() {
  Joystick::FirstFrameSetUp();
  if (background) fixedPosition = background->GetAnchoredPosition();
  // The movement pad starts hidden and skips the rest, because its position is set anew by each
  // press. A skill button stays at fixedPosition and is shown from the start.
  if (isMovingJoystick) {
    if (background_object) background_object->SetActive(false);
    return;
  }
  if (background) background->SetAnchoredPosition(fixedPosition);
  ShowUnlessHidden(background_object.Get(), true);
  if (cancel_zone_object) cancel_zone_object->SetActive(false);
  if (range_object) range_object->SetActive(false);
}

void VariableJoystick::OnPointerDown(engine::PointerEventData& data) {
  if (move_to_target) move_to_target->SetCancelMoving();
  if (isMovingJoystick) {
    pointerID = data.pointerId;
    TakeHandleLook(holding_handle.Get());
    // The pad is moved before it is shown, so it does not appear at its previous place first.
    if (background) background->SetAnchoredPosition(ScreenPointToAnchoredPosition(data.position));
    ShowUnlessHidden(background_object.Get(), true);
  } else if (SkillBaseObjectPart* skill = DrivenSkill()) {
    // A skill that cannot start now shows nothing; its release still hands
    // it to the runtime.
    if (!skill->CheckCDandMana()) return;
    skill->RotateArrow();
    ShowUnlessHidden(range_object.Get(), true);
    // skillDynamic is used without a check here and in the release, which relies on DrivenSkill()
    // returning a skill only while skillDynamic is set.
    const SkillBase* definition = skillDynamic->skill_base.Get();
    if (definition && definition->isCastingSkill) {
      startTime = static_cast<float>(engine::Time::GameTime());
      if (cancel_zone_object) cancel_zone_object->SetActive(false);
      StartCoroutine(skillDynamic->skill_base->UseSkill(skill, true, false, nullptr));
    }
  }
  Joystick::OnPointerDown(data);
  isDragged = false;
}

void VariableJoystick::OnPointerUp(engine::PointerEventData& data) {
  if (isMovingJoystick) {
    // -1 is the value pointerID starts with, and it marks that no finger holds the stick.
    pointerID = -1;
    TakeHandleLook(normal_handle.Get());
    if (background_object) background_object->SetActive(false);
  } else if (SkillBaseObjectPart* skill = DrivenSkill()) {
    if (cancel_zone_object) cancel_zone_object->SetActive(false);
    if (range_object) range_object->SetActive(false);
    const SkillBase* definition = skillDynamic->skill_base.Get();
    if (definition && definition->isCastingSkill) {
      const float held = static_cast<float>(engine::Time::GameTime()) - startTime;
      // A hold of exactly 0.4 s or less lets the cast run to its own end. The GetIsSkillFullEnd()
      // test keeps a cast that is already over from being cancelled again.
      if (held > kCastingHoldSeconds && !skill->GetIsSkillFullEnd()) {
        skill->CancelOrDoneSkill();
        if (skill->skillArrow) skill->skillArrow->GetGameObject().SetActive(false);
      }
    } else if (definition) {
      StartCoroutine(skillDynamic->skill_base->UseSkill(skill, true, false, skillDynamic));
    }
  }
  // Reached on every release, also when the press returned before the base press handling, so the
  // base must accept a release on its own.
  Joystick::OnPointerUp(data);
  isDragged = false;
}

}  // namespace game
