/*
 * Binds the data key that fills the reference GetAnimatorController hands out, null if unset.
 */
#include "Human/CC_NormalHuman.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CC_NormalHuman::Describe(engine::TypeBuilder<CC_NormalHuman>& type) {
  type.Field("_animatorController", &CC_NormalHuman::_animatorController);
}

}  // namespace game
