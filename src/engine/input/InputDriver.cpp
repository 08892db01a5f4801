#include "engine/input/InputDriver.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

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

}  // namespace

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
void InputDriver::CancelFinger(int fingerId) { system_.Queue(Finger(InputEventType::FingerCancel, fingerId)); }

void InputDriver::KeyDown(KeyCode key) {
  InputEvent e;
  e.type = InputEventType::KeyDown;
  e.key = key;
  system_.Queue(e);
}
void InputDriver::KeyUp(KeyCode key) {
  InputEvent e;
  e.type = InputEventType::KeyUp;
  e.key = key;
  system_.Queue(e);
}

void InputDriver::MoveMouse(const Vector2& position) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.position = position;
  e.hasPosition = true;
  system_.Queue(e);
}
void InputDriver::MouseDown(int button) {
  InputEvent e;
  e.type = InputEventType::MouseDown;
  e.button = button;
  system_.Queue(e);
}
void InputDriver::MouseUp(int button) {
  InputEvent e;
  e.type = InputEventType::MouseUp;
  e.button = button;
  system_.Queue(e);
}

}  // namespace engine
