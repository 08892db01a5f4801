#pragma once
// Read-back of drawn pixels. A drawing back end installs one (Graphics::
// SetTargetReader) so Texture2D::ReadPixels gets the picture it drew; without
// one, or for a target it never drew, the headless content colour is used.

#include <cstdint>

namespace engine {

class RenderTexture;

class IRenderTargetReader {
 public:
  virtual ~IRenderTargetReader() = default;
  // RGB bytes of the block (x, y from the bottom-left), bottom row first,
  // w * 3 bytes a row. False when the target holds no drawn picture.
  virtual bool ReadRgb(const RenderTexture& target, int x, int y, int w, int h, std::uint8_t* out) = 0;
};

}  // namespace engine
