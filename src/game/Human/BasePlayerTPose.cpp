/*
 * Puts the preview model's animator on its idle controller and binds the three references to their
 * data keys.
 */
#include "Human/BasePlayerTPose.h"

#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BasePlayerTPose::SetDefaultController() {
  // Without an animator nothing happens; an unset idle_controller is passed on as null.
  if (selfAnimator) selfAnimator->SetRuntimeAnimatorController(idle_controller.Get());
}

void BasePlayerTPose::Describe(engine::TypeBuilder<BasePlayerTPose>& type) {
  type.Field("selfTransform", &BasePlayerTPose::selfTransform)
      .Field("selfAnimator", &BasePlayerTPose::selfAnimator)
      .Field("idle_controller", &BasePlayerTPose::idle_controller);
}

}  // namespace game
