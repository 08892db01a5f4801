/*
 * Steps the registered animators in order once per frame, through handles that read null once an
 * animator is destroyed.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimationSystem::Register(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::OnAfterUpdate() {
  const TimeState& time = world_.GetTime();
  // Animators enabled during this pass wait for the next frame.
  const size_t count = animators_.size();
  // Dead entries are only noted during the loop; erasing there would shift the indices still to be
  // visited.
  bool holes = false;
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].Get();
    if (!animator) {
      holes = true;
      continue;
    }
    if (!animator->IsActiveAndEnabled()) continue;
    animator->Step(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  if (holes) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
