/*
 * Runs an SDL window around pictures that are drawn off-screen. Open() builds the parts in
 * dependency order and ends in Resize(), which later size events reach again through the callback
 * given to the translator. Around a world frame the caller runs PumpEvents() first and Present()
 * after, which copies the finished screen through main memory into a streaming texture. The width
 * and height kept here decide whether a picture still fits.
 */
#include "DesktopWindow.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

DesktopWindow::DesktopWindow() = default;

bool DesktopWindow::Open(engine::World& world, int width, int height, std::string& error) {
  // No GL of the window system's on this thread: it would take the drawing context's place.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("window: SDL cannot start its video: ") + SDL_GetError();
    return false;
  }
  window_ = SDL_CreateWindow("IslandRpg", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("window: cannot open a window: ") + SDL_GetError();
    return false;
  }
  auto made = engine::SceneRenderer::Create();
  if (!made) {
    error = "window: cannot draw: " + made.Error();
    return false;
  }
  renderer_ = std::move(*made);
  renderer_->Install();
  // The picture is drawn off-screen by OpenGL ES; the window only shows it. A software presenter keeps
  // a second GL context (the window system's) off this thread, where it would replace the drawing one.
  presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!presenter_) {
    error = std::string("window: cannot show pictures in the window: ") + SDL_GetError();
    return false;
  }
  input_ = std::make_unique<engine::InputDriver>(world);
  // The callback holds `this`, so this object must stay in place while the translator lives. The
  // translator also keeps a reference to `*input_`, which is therefore made first.
  translate_ = std::make_unique<WindowInput>(*input_, [this](int w, int h) { Resize(w, h); });
  // Makes the first `picture_`; it needs `translate_` and `presenter_`, so it comes last.
  Resize(width, height);
  return true;
}

// Also runs after an Open() that stopped half-way, hence the null tests. The texture goes before
// its renderer and the renderer before its window.
DesktopWindow::~DesktopWindow() {
  renderer_.reset();
  if (picture_) SDL_DestroyTexture(picture_);
  if (presenter_) SDL_DestroyRenderer(presenter_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void DesktopWindow::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  translate_->SetHeight(height);
  engine::Camera::SetScreenSize(width, height);
  if (engine::UISystem* ui = engine::UISystem::Current())
    ui->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
  if (picture_) SDL_DestroyTexture(picture_);
  picture_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
}

void DesktopWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate_->Handle(event);
}

void DesktopWindow::Present() {
  const engine::RenderTexture& screen = engine::Graphics::Screen();
  // A screen whose size differs from the window's is not shown, since the row copy below takes
  // both to be equal.
  if (!picture_ || screen.GetWidth() != width_ || screen.GetHeight() != height_) return;
  engine::Texture2D image(width_, height_);
  if (!image.ReadPixels(screen, 0, 0, width_, height_, 0, 0)) return;
  // The picture's rows run up from the bottom; the window's down from the top.
  const std::vector<std::uint8_t>& rgb = image.GetRawTextureData();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  const size_t row = static_cast<size_t>(width_) * 3u;
  for (int y = 0; y < height_; ++y) {
    // SDL's pitch may be wider than a row's 3 bytes per pixel, so rows are placed by pitch. With
    // height 720, window row 0 takes picture row 719.
    std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                rgb.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
  }
  SDL_UnlockTexture(picture_);
  SDL_RenderClear(presenter_);
  SDL_RenderCopy(presenter_, picture_, nullptr, nullptr);
  SDL_RenderPresent(presenter_);
}
