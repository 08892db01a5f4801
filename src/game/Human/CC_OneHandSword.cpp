/*
 * Lets the asset's data supply the controller that GetAnimatorController returns for this kind.
 */
#include "Human/CC_OneHandSword.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_OneHandSword::Describe(engine::TypeBuilder<CC_OneHandSword>& type) {
  type.Field("_animatorController", &CC_OneHandSword::_animatorController);
}

}  // namespace game
