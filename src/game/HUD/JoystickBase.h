#pragma once
// Base of every stick: the on-screen movement stick, the attack and skill
// buttons (Joystick and its kinds) and the sticks made for runs without a
// screen or for enemies. The behaviour manager reads the movement stick's
// axes each frame; the skill runtime reads a button's direction to aim.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class JoystickBase : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<JoystickBase>& type);

  // Each axis -1 .. 1.
  engine::Vector2 input{0, 0};
  // Never written by the sticks; kept for callers that ask for it.
  engine::Vector3 realJoystickDirection{0, 0, 0};
  // The stick's scene object, shown and hidden by skills and the dash set-up.
  engine::Ref<engine::GameObject> PlayerJoystickObject;

  float Horizontal() const { return input.x; }
  float Vertical() const { return input.y; }
  engine::Vector2 Direction() const { return input; }
  engine::Vector3 GetJoystickDirection() const { return realJoystickDirection; }
  // A release without a finger: skills let go of their button when they end.
  virtual void OnPointerUp() {}
};

}  // namespace game
