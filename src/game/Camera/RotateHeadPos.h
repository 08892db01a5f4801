#pragma once
// The camera pivot at the player's head. Only what the boat controls call is
// declared here; the class grows with the orbit camera's own code.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {

class RotateHeadPos : public engine::Component {
 public:
  bool isRotatingByButton = false;  // a boat control owns the pivot

  void RotateHead(const engine::Quaternion& rotation) { GetTransform().SetLocalRotation(rotation); }
  void SmoothRotateToPlayer() { isRotatingByButton = true; }
};

}  // namespace game
