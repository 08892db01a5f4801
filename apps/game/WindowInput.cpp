/*
 * Translates SDL events into finger 0, resize callbacks and quit requests. `down_` pairs presses
 * with releases, so motion without the left button held sends nothing, and `height_` must be
 * current for positions to come out right.
 */
#include "WindowInput.h"

#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"

#include <SDL2/SDL.h>

WindowInput::WindowInput(engine::InputDriver& input, std::function<void(int, int)> resized)
    : input_(input), resized_(std::move(resized)) {}

void WindowInput::Handle(const SDL_Event& event) {
  auto at = [this](int x, int y) {
    // Flips y and aims at the pixel's centre: with height 720, mouse y 0 becomes 719.5 and y 719
    // becomes 0.5.
    return engine::Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(height_ - 1 - y) + 0.5f};
  };
  switch (event.type) {
    case SDL_QUIT:
      engine::Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine::Application::Quit();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 && event.window.data2 > 0) {
        // Updated even when no callback is set, so later positions use the new height.
        height_ = event.window.data2;
        if (resized_) resized_(event.window.data1, event.window.data2);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !down_) {
        down_ = true;
        input_.PressFinger(0, at(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (down_) input_.MoveFinger(0, at(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && down_) {
        down_ = false;
        input_.ReleaseFinger(0, at(event.button.x, event.button.y));
      }
      break;
    default:
      break;
  }
}
