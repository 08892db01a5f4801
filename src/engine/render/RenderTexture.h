#pragma once
// An off-screen render target as state: size, depth-buffer bits, format and
// whether it is created. Headless runs draw nothing; the target only keeps
// the colour it was last cleared or blitted to, which read-backs return.

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

enum class RenderTextureFormat { ARGB32, RGB565, ARGBHalf, R8, Depth };

class RenderTexture : public Texture {
 public:
  // depth: 0, 16, 24 or 32 bits of depth buffer (other values round up to the next of these).
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static std::shared_ptr<RenderTexture> Make(int width, int height, int depth,
                                             RenderTextureFormat format = RenderTextureFormat::ARGB32);

  int GetDepth() const { return depth_; }
  RenderTextureFormat GetFormat() const { return format_; }
  // Size, depth and format change only while the target is not created.
  bool SetSize(int width, int height);
  bool SetDepth(int depth);
  bool SetFormat(RenderTextureFormat format);

  // False (with an error naming the target) for a zero or negative size.
  bool Create();
  void Release();
  bool IsCreated() const { return created_; }

  // What a camera clear or a blit last left in the target (black at first).
  const Color& GetContentColor() const { return content_; }
  void SetContentColor(const Color& color) { content_ = color; }

 private:
  static int NormalizeDepth(int depth);
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
  bool created_ = false;
  Color content_ = Color::black;
};

}  // namespace engine
