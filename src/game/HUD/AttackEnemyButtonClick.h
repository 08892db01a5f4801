#pragma once
// A tap (not a drag) on the attack area while an enemy is hard-locked and
// the view is within 110 degrees of the player-to-target line re-aims the
// lock through the other combat camera.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class CameraRotationZone;
class SelectAndLockTarget;

class AttackEnemyButtonClick : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler,
                               public engine::IPointerUpHandler {
 public:
  static void Describe(engine::TypeBuilder<AttackEnemyButtonClick>& type);
  static constexpr float kMaxRealignAngle = 110.0f;

  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Ref<CameraRotationZone> cameraRotationZone;
  bool isThisButtonClicked = false;
  bool isThisDragged = false;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
};

}  // namespace game
