/*
 * Turns held keys into a stick vector each frame, and takes the on-screen stick's direction when
 * the keys add up to nothing. Start finds that stick once, and Update writes the inherited input
 * and triggers the jump.
 */
#include "Human/Player/HeadlessMoveStick.h"

#include "HUD/VariableJoystick.h"
#include "Human/MoveBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace game {
namespace {

// Keys of one side count once, and opposite sides cancel: left and right together give -1 + 1 = 0.
float Axis(engine::KeyCode negativeA, engine::KeyCode negativeB, engine::KeyCode positiveA, engine::KeyCode positiveB) {
  float axis = 0.0f;
  if (engine::Input::GetKey(negativeA) || engine::Input::GetKey(negativeB)) axis -= 1.0f;
  if (engine::Input::GetKey(positiveA) || engine::Input::GetKey(positiveB)) axis += 1.0f;
  return axis;
}

}  // namespace

void HeadlessMoveStick::Start() {
  if (screenStick) return;
  for (VariableJoystick* stick : engine::FindObjectsOfType<VariableJoystick>()) {
    if (stick->isMovingJoystick) {
      screenStick = stick;
      return;
    }
  }
}

void HeadlessMoveStick::Update() {
  using engine::KeyCode;
  input.x = Axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  input.y = Axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  // The test is on the sums, so opposite keys that cancel also let the screen stick through.
  if (input.x == 0.0f && input.y == 0.0f && screenStick) input = screenStick->Direction();
  if (jumpTarget && engine::Input::GetKeyDown(engine::KeyCode::Space)) jumpTarget->Jump();
}

void HeadlessMoveStick::Describe(engine::TypeBuilder<HeadlessMoveStick>& type) {
  type.Field("jumpTarget", &HeadlessMoveStick::jumpTarget).Field("screenStick", &HeadlessMoveStick::screenStick);
}

}  // namespace game
