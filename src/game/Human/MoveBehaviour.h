#pragma once
// The move behaviour of a character: whether it may move and the gravity of
// arc knock-backs. Walking, jumping and turning join it with the locomotion code.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class MoveBehaviour : public engine::Component {
 public:
  engine::Vector3 Gravity_Vector{0.0f, -15.0f, 0.0f};
  bool IsCanMove = true;
  // Gravity is off while set (dashes); a cancelled skill clears it.
  bool isAntiGravity = false;
  // The character's own vertical speed (gravity, jumps); skills' moves add it.
  float verticalVelocity = 0.0f;

  // Turns the character at once to face `direction`; grows with the
  // locomotion code.
  virtual void InstantRotateToDirection(const engine::Vector3& /*direction*/) {}

  virtual void MoveBehaviorStart() {}
};

}  // namespace game
