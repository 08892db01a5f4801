#pragma once
// `game --window`: the game in a resizable desktop window (SDL2). Frames are
// drawn off-screen by the drawing back end and shown in the window; the
// mouse is one finger; closing the window quits the application, which then
// saves as on the phone.

#include "WindowInput.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {
class InputDriver;
class SceneRenderer;
class World;
}  // namespace engine

class DesktopWindow {
 public:
  DesktopWindow();
  // Opens the window and the drawing back end; false with `error` naming what failed.
  bool Open(engine::World& world, int width, int height, std::string& error);
  ~DesktopWindow();

  // Before a frame: the window's events become input, size and quit.
  void PumpEvents();
  // After a frame: the screen's picture into the window.
  void Present();

 private:
  void Resize(int width, int height);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* presenter_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<engine::InputDriver> input_;
  std::unique_ptr<WindowInput> translate_;
  std::unique_ptr<engine::SceneRenderer> renderer_;
};
