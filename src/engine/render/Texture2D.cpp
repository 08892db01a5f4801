/*
 * Holds an RGB image as one packed byte array and fills it pixel by pixel, whole, or from a render
 * target. ReadPixels checks both rectangles before writing, then prefers drawn pixels from the
 * target reader and falls back to the target's single content colour.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderTargetReader.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

// The array is sized from the members, which the base has already clamped to 0 or more, not from
// the raw arguments.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3u, 0) {}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // Three bytes per pixel, row after row: in an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) *
  // 3 = 27.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3u;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], 255};
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
  // Writes outside the image are dropped without raising the revision, unlike reads, which clamp.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3u;
  pixels_[i] = color.r;
  pixels_[i + 1] = color.g;
  pixels_[i + 2] = color.b;
  ++revision_;
}

void Texture2D::Fill(Color32 color) {
  for (size_t i = 0; i + 2 < pixels_.size(); i += 3) {
    pixels_[i] = color.r;
    pixels_[i + 1] = color.g;
    pixels_[i + 2] = color.b;
  }
  ++revision_;
}

bool Texture2D::ReadPixels(const RenderTexture& source, int sourceX, int sourceY, int width, int height, int destX,
                           int destY) {
  if (!source.IsCreated()) {
    Log::Warning("Texture2D '{}': ReadPixels from render texture '{}' that is not created", GetName(),
                 source.GetName());
    return false;
  }
  const bool insideSource = sourceX >= 0 && sourceY >= 0 && width >= 0 && height >= 0 &&
                            sourceX + width <= source.GetWidth() && sourceY + height <= source.GetHeight();
  const bool insideDest = destX >= 0 && destY >= 0 && destX + width <= width_ && destY + height <= height_;
  if (!insideSource || !insideDest) {
    Log::Warning("Texture2D '{}': ReadPixels block {}x{} at ({}, {}) falls outside the images", GetName(), width,
                 height, sourceX, sourceY);
    return false;
  }
  // An empty block skips the reader, and the loops below then do nothing: the call returns true
  // with the revision unchanged.
  if (IRenderTargetReader* reader = Graphics::GetTargetReader(); reader && width > 0 && height > 0) {
    // Reading into a separate block means a failed read has not touched the image when the
    // fallback takes over.
    std::vector<std::uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(height) * 3u);
    if (reader->ReadRgb(source, sourceX, sourceY, width, height, block.data())) {
      const size_t rowBytes = static_cast<size_t>(width) * 3u;
      for (int y = 0; y < height; ++y) {
        // Block rows are width pixels apart but image rows are width_ apart, so each row is placed
        // on its own.
        const size_t to =
            (static_cast<size_t>(destY + y) * static_cast<size_t>(width_) + static_cast<size_t>(destX)) * 3u;
        std::copy_n(block.begin() + static_cast<long>(static_cast<size_t>(y) * rowBytes), rowBytes,
                    pixels_.begin() + static_cast<long>(to));
      }
      // One step for the whole block, whereas the fallback goes through SetPixel and adds one per
      // pixel (16 for 4x4). Compare revisions for difference, not distance.
      ++revision_;
      return true;
    }
  }
  const Color32 c = Color32::FromColor(source.GetContentColor());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(destX + x, destY + y, c);
  }
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (width_ == 0 || height_ == 0) {
    Log::Error("Texture2D '{}': cannot encode an empty image", GetName());
    return {};
  }
  // The last argument says the first row in memory is the bottom one.
  return PngEncoder::Encode(width_, height_, 3, pixels_.data(), true);
}

}  // namespace engine
