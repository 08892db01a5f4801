#pragma once
// Clears the jump flag once a state after the jump is reached.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class TurnOffJumpParameter final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(GlobalAnimIDs::GetParamIDJump, false);
  }
};

}  // namespace game
