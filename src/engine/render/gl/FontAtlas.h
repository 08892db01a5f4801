#pragma once
// Glyphs of one font face rasterised by FreeType on first use, per pixel
// size, into one coverage texture (R8). A full atlas draws further glyphs as
// nothing (reported once).

#include "engine/core/Result.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct Glyph {
  float advance = 0.0f;  // pixels to the next pen position
  int left = 0;          // from the pen to the bitmap's left edge
  int top = 0;           // from the baseline up to the bitmap's top edge
  int width = 0;
  int height = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 2048;
  // The default face: DejaVu Sans from fonts-dejavu-core.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static Result<std::unique_ptr<FontAtlas>> Load(const std::string& path);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const Glyph& GetGlyph(std::uint32_t codePoint, int pixelSize);
  float Ascender(int pixelSize);
  unsigned Texture() const { return texture_; }

 private:
  FontAtlas() = default;
  bool SetSize(int pixelSize);
  struct Faces;
  std::unique_ptr<Faces> faces_;
  std::map<std::uint64_t, Glyph> glyphs_;
  unsigned texture_ = 0;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int currentSize_ = 0;
  bool fullReported_ = false;
};

}  // namespace engine
