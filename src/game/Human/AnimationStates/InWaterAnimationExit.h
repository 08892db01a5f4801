#pragma once
// Marks, on entering a state outside the water animations, that none plays any more.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class InWaterAnimationExit final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(GlobalAnimIDs::GetParamIDIsPlayingInWaterAnimator, false);
  }
};

}  // namespace game
