#pragma once
// The orbit pivot, as far as the target lock turns it. The class grows with
// the orbit camera's own code.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {

class RotateHeadPos : public engine::Component {
 public:
  float angleH = 0.0f;
  bool isCameraRotating = false;

  void RotateHead(const engine::Quaternion& rotation) { GetTransform().SetLocalRotation(rotation); }
  engine::Routine SmoothLerpHorizontal(float newH, float speed) {
    (void)newH;
    (void)speed;
    co_return;
  }
  engine::Routine SmoothLerpVertical(float speed) {
    (void)speed;
    co_return;
  }
};

}  // namespace game
