#include "Screenshot.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/UISystem.h"

#include <cmath>
#include <fstream>
#include <vector>

Screenshot::Screenshot(std::string path, double atSeconds, int width, int height)
    : path_(std::move(path)), at_(atSeconds), width_(width), height_(height) {}

Screenshot::~Screenshot() = default;

long Screenshot::CaptureFrame(double step) const {
  return std::max(1L, static_cast<long>(std::ceil(at_ / step - 1e-9)));
}

void Screenshot::SetScreenSize() const {
  engine::Camera::SetScreenSize(width_, height_);
  if (engine::UISystem* ui = engine::UISystem::Current())
    ui->SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

bool Screenshot::BeforeCaptureFrame(std::string& error) {
  auto made = engine::SceneRenderer::Create();
  if (!made) {
    error = "screenshot: cannot draw: " + made.Error();
    return false;
  }
  renderer_ = std::move(*made);
  renderer_->Install();
  return true;
}

bool Screenshot::AfterCaptureFrame(std::string& error) {
  if (!renderer_) {
    error = "screenshot: nothing was drawn";
    return false;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    renderer_.reset();
    error = "screenshot: no main camera (an enabled camera tagged MainCamera) at " + std::to_string(at_) + " s";
    return false;
  }
  // What the phone shows, as the window does: the screen, where the cameras without a target draw and the
  // overlay UI lies on top. A main camera drawing into a texture of its own shows there only through what
  // the game does with that texture.
  const engine::RenderTexture& source = engine::Graphics::Screen();
  engine::Texture2D picture(source.GetWidth(), source.GetHeight());
  const bool read = picture.ReadPixels(source, 0, 0, source.GetWidth(), source.GetHeight(), 0, 0);
  renderer_.reset();
  const std::vector<std::uint8_t> png = read ? picture.EncodeToPNG() : std::vector<std::uint8_t>{};
  if (png.empty()) {
    error = "screenshot: the screen's picture could not be read";
    return false;
  }
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    error = "screenshot: cannot write '" + path_ + "'";
    return false;
  }
  return true;
}
