#pragma once
// A CPU-side 8-bit RGB image. Pixel (0, 0) is the bottom-left corner, rows go
// up; EncodeToPNG writes the top row first, as PNG viewers expect.

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

class Texture2D : public Texture {
 public:
  // Starts black.
  Texture2D(int width, int height);
  static std::shared_ptr<Texture2D> Make(int width, int height) { return std::make_shared<Texture2D>(width, height); }

  // Out-of-range coordinates are clamped to the edge.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  void Fill(Color32 color);
  // RGB bytes, bottom row first.
  const std::vector<std::uint8_t>& GetRawTextureData() const { return pixels_; }

  // Rises on every change of the pixels (a drawing back end re-uploads then).
  unsigned GetRevision() const { return revision_; }

  // Copies a width x height block of `source` from (sourceX, sourceY) to
  // (destX, destY): the drawn pixels when a drawing back end holds them
  // (Graphics::GetTargetReader), else the headless content, one colour (what
  // its last clear or blit left), so the block is filled with it. False, leaving the image
  // as it was, when the source is not created or the block falls outside
  // either image.
  bool ReadPixels(const RenderTexture& source, int sourceX, int sourceY, int width, int height, int destX, int destY);
  // Nothing to upload in a headless run; kept for callers that expect it.
  void Apply() {}

  std::vector<std::uint8_t> EncodeToPNG() const;

 private:
  std::vector<std::uint8_t> pixels_;
  unsigned revision_ = 0;
};

}  // namespace engine
