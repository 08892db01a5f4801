#pragma once
// Injects input into a world, frame by frame: what a test or a script does
// with a finger or a key between two World::Frame calls shows up in the
// next frame (see InputSystem for the phase rules).

#include "engine/input/InputEvent.h"

namespace engine {

class InputSystem;
class World;

class InputDriver {
 public:
  explicit InputDriver(World& world);

  void PressFinger(int fingerId, const Vector2& position);
  void MoveFinger(int fingerId, const Vector2& position);
  void ReleaseFinger(int fingerId);
  void ReleaseFinger(int fingerId, const Vector2& position);
  void CancelFinger(int fingerId);

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);

  void MoveMouse(const Vector2& position);
  void MouseDown(int button = 0);
  void MouseUp(int button = 0);

  InputSystem& System() { return system_; }

 private:
  InputSystem& system_;
};

}  // namespace engine
