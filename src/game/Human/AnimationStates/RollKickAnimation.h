#pragma once
// Tells the roll kick skill whether its animation has finished.

#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace game {

class RollKickAnimation final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(GlobalAnimIDs::GetParamIDIsDoneRollKick, false);
  }
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
    animator.SetBool(GlobalAnimIDs::GetParamIDIsDoneRollKick, true);
  }
};

}  // namespace game
