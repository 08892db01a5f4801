#pragma once
// The avatar preview's model: the cosmetics screen puts it back on its idle
// controller whenever it shows the preview.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Transform;
}

namespace game {

class BasePlayerTPose : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BasePlayerTPose>& type);
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::Animator> selfAnimator;
  engine::Ref<engine::AnimatorController> idle_controller;

  void SetDefaultController();
};

}  // namespace game
