/*
 * Tells a tap from a drag with two flags carried from press to release, and on a tap asks the
 * target lock to realign.
 */
#include "HUD/AttackEnemyButtonClick.h"

#include "Camera/CameraRotationZone.h"
#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void AttackEnemyButtonClick::Describe(engine::TypeBuilder<AttackEnemyButtonClick>& type) {
  type.Field("selectAndLockTarget", &AttackEnemyButtonClick::selectAndLockTarget)
      .Field("cameraRotationZone", &AttackEnemyButtonClick::cameraRotationZone);
}

// Clearing the drag flag here gives each press a fresh start.
void AttackEnemyButtonClick::OnPointerDown(engine::PointerEventData& /*data*/) {
  isThisButtonClicked = true;
  isThisDragged = false;
}

void AttackEnemyButtonClick::OnDrag(engine::PointerEventData& /*data*/) {
  if (isThisButtonClicked) isThisDragged = true;
}

void AttackEnemyButtonClick::OnPointerUp(engine::PointerEventData& /*data*/) {
  const bool tapped = isThisButtonClicked && !isThisDragged;
  // The flags are reset before the early return, so a refused tap leaves nothing behind.
  isThisButtonClicked = isThisDragged = false;
  if (!tapped || !selectAndLockTarget || !selectAndLockTarget->targeted_entity || !cameraRotationZone) return;
  // The limit is exclusive: 109.9 realigns, 110 does not.
  if (cameraRotationZone->angleBetweenLines < kMaxRealignAngle) selectAndLockTarget->Slow_SyncCombatgroupRotation();
}

}  // namespace game
