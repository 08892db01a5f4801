#pragma once
// The on-screen lock button: a press ends a hard lock, or hard-locks what the
// attack button's auto-targeting finds within its long range.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}

namespace game {

class CameraTouchingRaycastUpdate;
class EntityBase;
class NearPlayerAttack;
class RotateHeadPos;
class SelectAndLockTarget;

class LookForwardCameraButton : public engine::Component, public engine::IPointerDownHandler {
 public:
  static void Describe(engine::TypeBuilder<LookForwardCameraButton>& type);
  static constexpr float kSearchRange = 33.0f;

  engine::Ref<CameraTouchingRaycastUpdate> cameraTouchingRaycastUpdate;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::Ref<RotateHeadPos> rotate_head_pos;
  engine::Ref<NearPlayerAttack> nearPlayerAttack;
  engine::Ref<engine::Image> image;
  float current_hold_duration = 0.0f;

  void OnPointerDown(engine::PointerEventData& data) override;
  // The press itself, also for buttons wired in scene data.
  void Press();

 protected:
  // The auto-target within kSearchRange; null when there is none.
  virtual EntityBase* ChooseTarget();
};

}  // namespace game
