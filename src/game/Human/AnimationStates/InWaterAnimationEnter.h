/*
 * Raises an animator flag when its state is entered and never lowers it; the matching
 * InWaterAnimationExit clears the same flag from another state.
 */
#pragma once
// Marks that an in-water animation plays.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class InWaterAnimationEnter final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(GlobalAnimIDs::GetParamIDIsPlayingInWaterAnimator, true);
  }
};

}  // namespace game
