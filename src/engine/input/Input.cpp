/*
 * Static calls that forward to the InputSystem of the current world. The system is looked up
 * afresh on each call, so nothing here goes stale when the world changes. Without a world there is
 * no system, and each call falls back to a fixed answer or does nothing.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

int Input::TouchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? static_cast<int>(s->Touches().size()) : 0;
}

// Returns a copy, so a kept Touch does not follow the finger into later frames. Valid indexes run
// from 0 to TouchCount() - 1; without a world even index 0 takes the error path, logged with a
// count of 0.
Touch Input::GetTouch(int index) {
  InputSystem* s = InputSystem::Current();
  if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) {
    Log::Error("Input::GetTouch: index {} out of range (touch count {})", index, s ? s->Touches().size() : 0);
    return Touch{};
  }
  return s->Touches()[static_cast<size_t>(index)];
}

// Without a world this is true, unlike the other yes/no reads here, which fall back to false.
bool Input::MultiTouchEnabled() {
  InputSystem* s = InputSystem::Current();
  return s ? s->MultiTouchEnabled() : true;
}

// Without a world the setting is dropped, not remembered for the next one.
void Input::SetMultiTouchEnabled(bool enabled) {
  if (InputSystem* s = InputSystem::Current()) s->SetMultiTouchEnabled(enabled);
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetKeyUp(key);
}
bool Input::AnyKey() {
  InputSystem* s = InputSystem::Current();
  return s && s->AnyKey();
}
bool Input::AnyKeyDown() {
  InputSystem* s = InputSystem::Current();
  return s && s->AnyKeyDown();
}

Vector2 Input::MousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? s->MousePosition() : Vector2::zero;
}
bool Input::MousePresent() {
  InputSystem* s = InputSystem::Current();
  return s && s->MousePresent();
}
bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->GetMouseButtonUp(button);
}

}  // namespace engine
