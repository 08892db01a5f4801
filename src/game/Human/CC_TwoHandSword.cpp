/*
 * Binds the animation controller reference of CC_TwoHandSword to the key its data uses.
 */
#include "Human/CC_TwoHandSword.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_TwoHandSword::Describe(engine::TypeBuilder<CC_TwoHandSword>& type) {
  type.Field("_animatorController", &CC_TwoHandSword::_animatorController);
}

}  // namespace game
