#pragma once
// An OpenGL ES 3.0 context with no window: EGL's surfaceless platform, drawn
// off-screen into framebuffers. Mesa's software rasteriser (llvmpipe) is
// asked for unless the environment already chose a driver, so pictures match
// from machine to machine.

#include "engine/core/Result.h"

#include <memory>
#include <string>

namespace engine {

class GlContext {
 public:
  // Makes the context current on this thread. The error names what is
  // missing (the EGL library's extension, a display, a config, ES 3).
  static Result<std::unique_ptr<GlContext>> Create();
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  void MakeCurrent() const;
  // "llvmpipe (LLVM ...)" and the like.
  const std::string& RendererName() const { return renderer_; }
  // The largest framebuffer side the driver takes (renderbuffer and viewport limits).
  int MaxTargetSize() const { return maxTargetSize_; }

 private:
  GlContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string renderer_;
  int maxTargetSize_ = 0;
};

}  // namespace engine
