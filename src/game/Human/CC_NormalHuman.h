#pragma once
// The animation controller of an ordinary character: the normal one, restored after death.

#include "Human/CharacterControllerScriptBase.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class CC_NormalHuman final : public CharacterControllerScriptBase {
 public:
  static void Describe(engine::TypeBuilder<CC_NormalHuman>& type);
  engine::Ref<engine::AnimatorController> _animatorController;

  engine::AnimatorController* GetAnimatorController() const override { return _animatorController.Get(); }
};

}  // namespace game
