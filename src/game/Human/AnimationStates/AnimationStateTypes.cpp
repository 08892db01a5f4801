/*
 * Ties each animation-state hook class to a text name through the engine's registry, so that a
 * state behaviour can be made from the name found in a controller's data.
 */
#include "Human/AnimationStates/AnimationStateTypes.h"

#include "Human/AnimationStates/InWaterAnimationEnter.h"
#include "Human/AnimationStates/InWaterAnimationExit.h"
#include "Human/AnimationStates/JumpToIdle.h"
#include "Human/AnimationStates/RollKickAnimation.h"
#include "Human/AnimationStates/TurnOffJumpParameter.h"
#include "Human/AnimationStates/TurnOffRootMotion.h"
#include "Human/AnimationStates/TurnOnRootMotion.h"

#include <memory>

namespace game {
namespace {

template <class T>
void Hook(const char* name) {
  // The lambda captures nothing and has T built in, so each call makes a new object of that one
  // type.
  engine::StateMachineBehaviour::RegisterType(name, [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterAnimationStateHooks() {
  // Each string must match the name in the controllers' data exactly, whatever the class is
  // called.
  Hook<InWaterAnimationEnter>("InWaterAnimationEnter");
  Hook<InWaterAnimationExit>("InWaterAnimationExit");
  Hook<JumpToIdle>("JumpToIdle");
  Hook<RollKickAnimation>("RollKickAnimation");
  Hook<TurnOffJumpParameter>("TurnOffJumpParameter");
  Hook<TurnOffRootMotion>("TurnOffRootMotion");
  Hook<TurnOnRootMotion>("TurnOnRootMotion");
}

}  // namespace game
