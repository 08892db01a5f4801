/*
 * Drives one skill from a press and a release of the attack button, with startTime carrying the
 * press time between the two. The press starts a casting skill; the release soft-locks a target,
 * then starts a non-casting skill or ends a casting one held past kCastingHoldSeconds. The base
 * Joystick handlers run after this work, and isDragged is cleared after them.
 */
#include "HUD/PlayerAttackJoystick.h"

#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "Human/Player/MoveToTarget.h"
#include "Human/Player/NearPlayerAttack.h"
#include "Skills/SkillArrowDirection.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PlayerAttackJoystick::Describe(engine::TypeBuilder<PlayerAttackJoystick>& type) {
  type.Base<Joystick>()
      .Field("nearPlayerAttack", &PlayerAttackJoystick::nearPlayerAttack)
      .Field("move_to_target", &PlayerAttackJoystick::move_to_target);
}

void PlayerAttackJoystick::FirstFrameSetUp() {
  Joystick::FirstFrameSetUp();
  if (background) {
    fixedPosition = background->GetAnchoredPosition();
    background->SetAnchoredPosition(fixedPosition);
  }
  ShowUnlessHidden(background_object.Get(), true);
  if (cancel_zone_object) cancel_zone_object->SetActive(false);
  if (range_object) range_object->SetActive(false);
}

void PlayerAttackJoystick::OnPointerDown(engine::PointerEventData& data) {
  if (move_to_target) move_to_target->SetCancelMoving();
  SkillBaseObjectPart* skill = DrivenSkill();
  // A running cooldown ends the press here, before the range circle, startTime and the base press
  // handling are touched. The base release still runs later, so it can come without a matching
  // base press.
  if (skill && skill->cooldown_timer > 0.0f) return;
  if (skill) {
    skill->RotateArrow();
    ShowUnlessHidden(range_object.Get(), true);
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

void PlayerAttackJoystick::OnDrag(engine::PointerEventData& data) { Joystick::OnDrag(data); }

void PlayerAttackJoystick::OnPointerUp(engine::PointerEventData& data) {
  if (range_object) range_object->SetActive(false);

  // Runs whatever state the skill is in, even with none bound; a null target leaves the current
  // lock as it is.
  if (nearPlayerAttack) {
    if (EntityBase* target = nearPlayerAttack->GetTarget(-1.0f)) {
      if (SelectAndLockTarget* lock = nearPlayerAttack->selectAndLockTarget.Get()) lock->SoftLockTarget(target);
    }
  }

  SkillBaseObjectPart* skill = DrivenSkill();
  const SkillBase* definition = skillDynamic ? skillDynamic->skill_base.Get() : nullptr;
  if (skill && definition) {
    if (definition->isCastingSkill) {
      const float held = static_cast<float>(engine::Time::GameTime()) - startTime;
      // Pressed at 10.0 s and released at 10.3 s, the hold is 0.3 s and the cast plays on.
      // Released at 10.5 s, 0.5 s exceeds 0.4 s, so the cast is ended unless it has already
      // finished by itself.
      if (held > kCastingHoldSeconds && !skill->GetIsSkillFullEnd()) {
        skill->CancelOrDoneSkill();
        if (skill->skillArrow) skill->skillArrow->GetGameObject().SetActive(false);
      }
    } else {
      StartCoroutine(skillDynamic->skill_base->UseSkill(skill, true, false, skillDynamic));
    }
  }
  Joystick::OnPointerUp(data);
  isDragged = false;
}

}  // namespace game
