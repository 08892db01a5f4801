#pragma once
// An off-screen render target as state: size, depth-buffer bits, format and
// whether it is created. Headless runs draw nothing; the target keeps the
// colour it was last cleared or blitted to (read-backs return it) and the
// passes that content went through since its clear, so a chain of image
// effects can be checked without pixels.

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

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
  // A clear: the colour, and no passes.
  void SetContentColor(const Color& color);
  // The material passes the content went through since its clear, oldest
  // first ("shader name" or "shader name#pass").
  const std::vector<std::string>& GetContentPasses() const { return passes_; }
  // Takes the source's content (colour and passes), then the pass if any.
  void CopyContentFrom(const RenderTexture* source, const std::string& pass = {});
  // Rises on every change of the content, so a caller can tell it was written.
  unsigned GetContentRevision() const { return revision_; }

  // Pooled targets for the passes of image effects: a released target of
  // the same size, depth and format is handed out again (created, content
  // black). Release what you took; at most kMaxPooled are kept.
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  static size_t PooledTemporaryCount();
  static void ClearTemporaryPool();
  static constexpr size_t kMaxPooled = 16;

 private:
  static int NormalizeDepth(int depth);
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::ARGB32;
  bool created_ = false;
  Color content_ = Color::black;
  std::vector<std::string> passes_;
  unsigned revision_ = 0;
};

}  // namespace engine
