#pragma once
// Implemented by a component that takes the animator's root motion itself
// (a character controller that must collide, a skill that scales it). With
// applyRootMotion on and such a component on the object, the animator hands
// it every step's motion (Animator::GetDeltaPosition / GetDeltaRotation)
// instead of moving the transform.

namespace engine {

class Animator;

class IAnimatorMoveHandler {
 public:
  virtual ~IAnimatorMoveHandler() = default;
  virtual void OnAnimatorMove(Animator& animator) = 0;
};

}  // namespace engine
