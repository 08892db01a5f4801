#pragma once
// The behaviour manager of a character. The entity hands it its animator on
// the first frame and knock-back reads its ground check; input, behaviours and
// movement join it with the locomotion code.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BasicBehaviour : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  bool isGrounded = false;

  void SetAnimator(engine::Animator* value) { animator = value; }
};

}  // namespace game
