#pragma once
// The animation controller of a character fighting with a one-handed sword.

#include "Human/CharacterControllerScriptBase.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class CC_OneHandSword final : public CharacterControllerScriptBase {
 public:
  static void Describe(engine::TypeBuilder<CC_OneHandSword>& type);
  engine::Ref<engine::AnimatorController> _animatorController;

  engine::AnimatorController* GetAnimatorController() const override { return _animatorController.Get(); }
};

}  // namespace game
