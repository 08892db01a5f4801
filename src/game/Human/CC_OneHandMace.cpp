/*
 * Binds the animation controller reference of CC_OneHandMace to the key its data uses.
 */
#include "Human/CC_OneHandMace.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_OneHandMace::Describe(engine::TypeBuilder<CC_OneHandMace>& type) {
  type.Field("_animatorController", &CC_OneHandMace::_animatorController);
}

}  // namespace game
