#pragma once
// Root motion back on when the state is left.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class TurnOnRootMotion final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.applyRootMotion = true;
  }
};

}  // namespace game
