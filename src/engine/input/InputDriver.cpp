/*
 * Turns finger, key and mouse calls into InputEvent values and queues them on the world's
 * InputSystem. InputSystem::OnFrameStart() applies them, and an event that clashes with one
 * applied in the same frame waits for the next. A press and a release queued together therefore
 * show as a press in one frame and a release in the following one.
 */
#include "engine/input/InputDriver.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// No position is given here, so hasPosition stays false and a release ends at the finger's last
// known place.
InputEvent Finger(InputEventType type, int fingerId) {
  InputEvent e;
  e.type = type;
  e.fingerId = fingerId;
  return e;
}

InputEvent Finger(InputEventType type, int fingerId, const Vector2& position) {
  InputEvent e = Finger(type, fingerId);
  e.position = position;
  e.hasPosition = true;
  return e;
}

InputEvent Key(InputEventType type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

InputEvent MouseButton(InputEventType type, int button) {
  InputEvent e;
  e.type = type;
  e.button = button;
  return e;
}

}  // namespace

// The driver keeps a reference, so it must not outlive the world's InputSystem.
InputDriver::InputDriver(World& world) : system_(world.GetOrAddSystem<InputSystem>()) {}

void InputDriver::PressFinger(int fingerId, const Vector2& position) {
  system_.Queue(Finger(InputEventType::FingerDown, fingerId, position));
}
void InputDriver::MoveFinger(int fingerId, const Vector2& position) {
  system_.Queue(Finger(InputEventType::FingerMove, fingerId, position));
}
void InputDriver::ReleaseFinger(int fingerId) { system_.Queue(Finger(InputEventType::FingerUp, fingerId)); }
void InputDriver::ReleaseFinger(int fingerId, const Vector2& position) {
  system_.Queue(Finger(InputEventType::FingerUp, fingerId, position));
}
// Unlike a release, a cancel is not recorded as a tap, so it does not raise the next touch's
// tapCount.
void InputDriver::CancelFinger(int fingerId) { system_.Queue(Finger(InputEventType::FingerCancel, fingerId)); }

void InputDriver::KeyDown(KeyCode key) { system_.Queue(Key(InputEventType::KeyDown, key)); }
void InputDriver::KeyUp(KeyCode key) { system_.Queue(Key(InputEventType::KeyUp, key)); }

void InputDriver::MoveMouse(const Vector2& position) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.position = position;
  e.hasPosition = true;
  system_.Queue(e);
}
void InputDriver::MouseDown(int button) { system_.Queue(MouseButton(InputEventType::MouseDown, button)); }
void InputDriver::MouseUp(int button) { system_.Queue(MouseButton(InputEventType::MouseUp, button)); }

}  // namespace engine
