/*
 * Keeps a render target as plain state. Size, depth and format can be set until Create locks them
 * and blackens the content; after that, clears and blits record a colour and pass names, and each
 * such write raises the revision. A process-wide pool takes temporaries back and hands them out
 * again on an exact match.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(width, height), depth_(NormalizeDepth(depth)), format_(format) {}

std::shared_ptr<RenderTexture> RenderTexture::Make(int width, int height, int depth, RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(width, height, depth, format);
}

int RenderTexture::NormalizeDepth(int depth) {
  if (depth <= 0) return 0;
  // Rounds up to the next step: 1 gives 16, 17 gives 24, and 25 or more gives 32.
  if (depth <= 16) return 16;
  if (depth <= 24) return 24;
  return 32;
}

bool RenderTexture::SetSize(int width, int height) {
  if (created_) {
    Log::Warning("RenderTexture '{}': cannot resize while created; Release it first", GetName());
    return false;
  }
  // A negative size is stored as 0 and still returns true; it is Create that refuses it later.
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
  // Creating twice keeps the content and the revision as they are.
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0) {
    Log::Error("RenderTexture '{}': cannot create a {}x{} target", GetName(), width_, height_);
    return false;
  }
  created_ = true;
  SetContentColor(Color::black);
  return true;
}

void RenderTexture::SetContentColor(const Color& color) {
  content_ = color;
  passes_.clear();
  ++revision_;
}

void RenderTexture::CopyContentFrom(const RenderTexture* source, const std::string& pass) {
  // A blit onto itself keeps colour and passes and only appends the new pass.
  if (source != this) {
    // A null or uncreated source reads as black with no passes; the pass is still added after
    // that.
    const bool readable = source && source->IsCreated();
    content_ = readable ? source->content_ : Color::black;
    passes_ = readable ? source->passes_ : std::vector<std::string>{};
  }
  if (!pass.empty()) passes_.push_back(pass);
  ++revision_;
}

namespace {
std::vector<std::shared_ptr<RenderTexture>>& Pool() {
  // The object table must outlive the pooled targets at exit: make it first.
  static const size_t tableFirst = ObjectTable::LiveCount();
  static std::vector<std::shared_ptr<RenderTexture>> pool;
  (void)tableFirst;
  return pool;
}
}  // namespace

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
  auto& pool = Pool();
  // Pooled targets store the rounded depth, so a request for 10 bits has to become 16 before it
  // can match.
  const int normalized = NormalizeDepth(depth);
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    const RenderTexture& t = **it;
    if (t.width_ == width && t.height_ == height && t.depth_ == normalized && t.format_ == format) {
      // The pointer is moved out first because erase destroys the slot and invalidates the
      // iterator.
      std::shared_ptr<RenderTexture> found = std::move(*it);
      pool.erase(it);
      // A holder may have called Release on the target before or after pooling it, so it may need
      // creating again.
      if (!found->IsCreated()) found->Create();
      found->SetContentColor(Color::black);
      return found;
    }
  }
  auto made = Make(width, height, depth, format);
  made->SetName("TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
  made->Create();
  return made;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  auto& pool = Pool();
  // Listing one target twice would hand it to two callers at once.
  if (std::find(pool.begin(), pool.end(), texture) != pool.end()) return;
  // When 16 are already pooled, the one waiting longest is dropped; it lives on if someone else
  // still holds it.
  if (pool.size() >= kMaxPooled) pool.erase(pool.begin());
  pool.push_back(texture);
}

size_t RenderTexture::PooledTemporaryCount() { return Pool().size(); }

void RenderTexture::ClearTemporaryPool() { Pool().clear(); }

// Only the flag changes: size, colour and passes stay readable until the next Create blackens the
// content.
void RenderTexture::Release() { created_ = false; }

}  // namespace engine
