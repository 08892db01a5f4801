/*
 * Binds the animation controller reference of CC_Hand to its data key.
 */
#include "Human/CC_Hand.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_Hand::Describe(engine::TypeBuilder<CC_Hand>& type) {
  type.Field("_animatorController", &CC_Hand::_animatorController);
}

}  // namespace game
