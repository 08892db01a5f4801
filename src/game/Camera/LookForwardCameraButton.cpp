/*
 * Turns a press on the button into a toggle of the hard lock. Both the pointer handler and the
 * registered Press operation go through Press, which reads the lock state from SelectAndLockTarget
 * and keeps none of its own.
 */
#include "Camera/LookForwardCameraButton.h"

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/RotateHeadPos.h"
#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "Human/Player/NearPlayerAttack.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void LookForwardCameraButton::Describe(engine::TypeBuilder<LookForwardCameraButton>& type) {
  type.Field("cameraTouchingRaycastUpdate", &LookForwardCameraButton::cameraTouchingRaycastUpdate)
      .Field("selectAndLockTarget", &LookForwardCameraButton::selectAndLockTarget)
      .Field("rotate_head_pos", &LookForwardCameraButton::rotate_head_pos)
      .Field("nearPlayerAttack", &LookForwardCameraButton::nearPlayerAttack)
      .Field("image", &LookForwardCameraButton::image)
      .Operation("Press", &LookForwardCameraButton::Press);
}

void LookForwardCameraButton::OnPointerDown(engine::PointerEventData&) { Press(); }

// Virtual, so a subclass can pick targets another way while Press keeps the toggle.
EntityBase* LookForwardCameraButton::ChooseTarget() {
  NearPlayerAttack* attack = nearPlayerAttack.Get();
  return attack ? attack->GetTarget(kSearchRange) : nullptr;
}

void LookForwardCameraButton::Press() {
  SelectAndLockTarget* lock = selectAndLockTarget.Get();
  if (!lock) return;
  // A held lock is released without a new search, so moving to another target by this button takes
  // two presses.
  if (lock->targeted_entity) {
    lock->CameraUnlockTarget();
    return;
  }
  if (EntityBase* found = ChooseTarget()) lock->CameraLockTarget(found);
}

}  // namespace game
