#pragma once
// The desktop window's input as the phone's: the left mouse button is one
// finger (id 0) while held, dragged with the mouse; a window resize becomes
// the screen size; closing the window asks the application to quit. Kept
// apart from the window so the translation is tested without a display.

#include <functional>

union SDL_Event;

namespace engine {
class InputDriver;
}

class WindowInput {
 public:
  // `resized` gets the new size in pixels.
  WindowInput(engine::InputDriver& input, std::function<void(int, int)> resized);

  // Window height in pixels: mouse y runs down from the top, screen y up from the bottom.
  void SetHeight(int height) { height_ = height; }
  void Handle(const SDL_Event& event);
  bool FingerDown() const { return down_; }

 private:
  engine::InputDriver& input_;
  std::function<void(int, int)> resized_;
  int height_ = 1;
  bool down_ = false;
};
