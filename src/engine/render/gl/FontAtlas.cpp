/*
 * Renders glyphs with FreeType on demand and packs them in rows into one single-channel GL
 * texture. Load opens the font and makes the blank texture; GetGlyph answers from its cache or
 * renders, places and uploads the glyph. The pen position and the face's current size carry over
 * between calls. Load, uploads and the destructor need a current GL context.
 */
#include "engine/render/gl/FontAtlas.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace engine {

struct FontAtlas::Faces {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Faces() {
    // The face goes first: closing the library also frees its faces, which would leave this handle
    // dangling.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Result<std::unique_ptr<FontAtlas>> FontAtlas::Load(const std::string& path) {
  using Out = Result<std::unique_ptr<FontAtlas>>;
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->faces_ = std::make_unique<Faces>();
  if (FT_Init_FreeType(&atlas->faces_->library) != 0) return Out::Failure("FreeType: cannot start the library");
  if (FT_New_Face(atlas->faces_->library, path.c_str(), 0, &atlas->faces_->face) != 0) {
    return Out::Failure(path + ": cannot open the font (is fonts-dejavu-core installed?)");
  }
  glGenTextures(1, &atlas->texture_);
  glBindTexture(GL_TEXTURE_2D, atlas->texture_);
  // Cleared explicitly, since a texture created without data has undefined contents.
  std::vector<std::uint8_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return atlas;
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::SetSize(int pixelSize) {
  // The face holds one size at a time, so glyphs and ascenders of mixed sizes switch it back and
  // forth.
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(faces_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

float FontAtlas::Ascender(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (!SetSize(pixelSize)) return static_cast<float>(pixelSize);
  // FreeType metrics count 64ths of a pixel: 832 is 13 pixels.
  return static_cast<float>(faces_->face->size->metrics.ascender) / 64.0f;
}

const Glyph& FontAtlas::GetGlyph(std::uint32_t codePoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Size in the high half, code point in the low half, so one character at two sizes gets two
  // entries.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // Stored before loading, so a glyph that fails is cached too and not tried again.
  Glyph& glyph = glyphs_[key];
  if (!SetSize(pixelSize) || FT_Load_Char(faces_->face, codePoint, FT_LOAD_RENDER) != 0) return glyph;
  const FT_GlyphSlot slot = faces_->face->glyph;
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  const int w = static_cast<int>(slot->bitmap.width);
  const int h = static_cast<int>(slot->bitmap.rows);
  // A blank such as a space keeps its advance but takes no atlas room.
  if (w == 0 || h == 0) return glyph;
  // Starts a new row below the tallest glyph of this one: a row at y 1 with height 20 is followed
  // by one at 22.
  if (penX_ + w + 1 > kAtlasSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  // The advance is already set, so the text after an undrawn glyph still moves on.
  if (penY_ + h + 1 > kAtlasSize) {
    if (!fullReported_) Log::Warning("font atlas full ({} px square): further glyphs are not drawn", kAtlasSize);
    fullReported_ = true;
    return glyph;
  }
  std::vector<std::uint8_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  // FreeType's rows run top first; the atlas keeps them so (v grows downwards in the glyph).
  for (int y = 0; y < h; ++y) {
    // Rows are pitch bytes apart, which may be more than w, so they are repacked tightly.
    const unsigned char* source = slot->bitmap.buffer + static_cast<long>(y) * slot->bitmap.pitch;
    std::copy_n(source, w, rows.begin() + static_cast<long>(y) * w);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Under the default alignment of 4, a glyph 5 wide would be read as 8 bytes per row and come out
  // skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
  glyph.width = w;
  glyph.height = h;
  const float inv = 1.0f / static_cast<float>(kAtlasSize);
  glyph.u0 = static_cast<float>(penX_) * inv;
  glyph.v0 = static_cast<float>(penY_) * inv;
  glyph.u1 = static_cast<float>(penX_ + w) * inv;
  glyph.v1 = static_cast<float>(penY_ + h) * inv;
  // The one-texel gap keeps linear filtering from picking up the neighbouring glyph.
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return glyph;
}

}  // namespace engine
