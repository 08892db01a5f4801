#pragma once
// A framebuffer of one size: either an RGBA8 colour texture with a 24-bit
// depth / 8-bit stencil buffer (a picture), or a 24-bit depth texture alone
// (a depth capture, sampled by the materials that read it).

namespace engine {

class GlTarget {
 public:
  enum class Kind { Color, Depth };
  // Check Complete() after making one.
  GlTarget(int width, int height, Kind kind = Kind::Color);
  ~GlTarget();
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  bool Complete() const { return complete_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Kind GetKind() const { return kind_; }
  unsigned ColorTexture() const { return color_; }         // 0 for a depth target
  unsigned DepthTexture() const { return depthTexture_; }  // 0 for a picture
  unsigned Framebuffer() const { return framebuffer_; }
  void Bind() const;
  // RGBA bytes of the block, bottom row first (pictures only).
  void ReadRgba(int x, int y, int w, int h, unsigned char* out) const;
  // Puts RGBA bytes (bottom row first) into the block of the colour texture (pictures only).
  void WriteRgba(int x, int y, int w, int h, const unsigned char* rgba) const;

 private:
  int width_ = 0;
  int height_ = 0;
  Kind kind_ = Kind::Color;
  unsigned framebuffer_ = 0;
  unsigned color_ = 0;
  unsigned depth_ = 0;
  unsigned depthTexture_ = 0;
  bool complete_ = false;
};

}  // namespace engine
