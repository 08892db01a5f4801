#pragma once
// Cuts a jump's end short as soon as the character runs again.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class JumpToIdle final : public engine::StateMachineBehaviour {
 public:
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    if (animator.GetFloat(GlobalAnimIDs::GetParamIDSpeed) > 0.01f) animator.Play("Idle");
  }
};

}  // namespace game
