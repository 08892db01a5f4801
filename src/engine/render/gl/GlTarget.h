#pragma once
// A framebuffer: an RGBA8 colour texture and a 24-bit depth / 8-bit stencil
// buffer of one size.

namespace engine {

class GlTarget {
 public:
  // Check Complete() after making one.
  GlTarget(int width, int height);
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  bool Complete() const { return complete_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  unsigned ColorTexture() const { return color_; }
  void Bind() const;
  // RGBA bytes of the block, bottom row first.
  void ReadRgba(int x, int y, int w, int h, unsigned char* out) const;
  // Puts RGBA bytes (bottom row first) into the block of the colour texture.
  void WriteRgba(int x, int y, int w, int h, const unsigned char* rgba) const;

 private:
  int width_ = 0;
  int height_ = 0;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  bool complete_ = false;
};

}  // namespace engine
