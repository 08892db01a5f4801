/*
 * Binds the animation controller reference of CC_Trident to its key in data.
 */
#include "Human/CC_Trident.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_Trident::Describe(engine::TypeBuilder<CC_Trident>& type) {
  type.Field("_animatorController", &CC_Trident::_animatorController);
}

}  // namespace game
