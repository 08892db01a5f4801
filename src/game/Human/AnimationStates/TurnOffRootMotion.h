#pragma once
// A state whose clip must not move the character: root motion off while it plays.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class TurnOffRootMotion final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.applyRootMotion = false;
  }
};

}  // namespace game
