#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(NormalizeDepth(depth)), format_(format) {}

std::shared_ptr<RenderTexture> RenderTexture::Make(int width, int height, int depth, RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(width, height, depth, format);
}

int RenderTexture::NormalizeDepth(int depth) {
  if (depth <= 0) return 0;
  if (depth <= 16) return 16;
  if (depth <= 24) return 24;
  return 32;
}

bool RenderTexture::SetSize(int width, int height) {
  if (created_) {
    Log::Warning("RenderTexture '{}': cannot resize while created; Release it first", GetName());
    return false;
  }
  width_ = width < 0 ? 0 : width;
  height_ = height < 0 ? 0 : height;
  return true;
}

bool RenderTexture::SetDepth(int depth) {
  if (created_) {
    Log::Warning("RenderTexture '{}': cannot change the depth buffer while created", GetName());
    return false;
  }
  depth_ = NormalizeDepth(depth);
  return true;
}

bool RenderTexture::SetFormat(RenderTextureFormat format) {
  if (created_) {
    Log::Warning("RenderTexture '{}': cannot change the format while created", GetName());
    return false;
  }
  format_ = format;
  return true;
}

bool RenderTexture::Create() {
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0) {
    Log::Error("RenderTexture '{}': cannot create a {}x{} target", GetName(), width_, height_);
    return false;
  }
  created_ = true;
  content_ = Color::black;
  return true;
}

void RenderTexture::Release() { created_ = false; }

}  // namespace engine
