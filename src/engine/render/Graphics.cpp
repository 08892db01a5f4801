/*
 * Carries out a blit in two steps: the destination takes over the source's content with a record
 * of the pass, then an installed blitter gets the same source, material and pass. The screen
 * target and the two back-end pointers are process-wide statics made on first use; the pointers
 * are held without ownership.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/IBlitter.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <string>

namespace engine {

namespace {
IRenderTargetReader*& TargetReader() {
  static IRenderTargetReader* reader = nullptr;
  return reader;
}
IBlitter*& Blitter() {
  static IBlitter* blitter = nullptr;
  return blitter;
}
}  // namespace

RenderTexture& Graphics::Screen() {
  // The object table must outlive the screen target at exit: make it first.
  static const size_t tableFirst = ObjectTable::LiveCount();
  static RenderTexture screen(1920, 1080, 24);
  (void)tableFirst;
  // Also runs after a release, so the next caller triggers Create again.
  if (!screen.IsCreated()) {
    screen.SetName("Screen");
    screen.Create();
  }
  return screen;
}

void Graphics::SetScreenSize(int width, int height) {
  RenderTexture& screen = Screen();
  // A non-positive or unchanged size returns early and leaves the current target alone.
  if (width <= 0 || height <= 0 || (screen.GetWidth() == width && screen.GetHeight() == height)) return;
  screen.Release();
  screen.SetSize(width, height);
  screen.Create();
}

void Graphics::Blit(const RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
  if (!destination) destination = &Screen();
  if (!destination->IsCreated() && !destination->Create()) {
    Log::Warning("Graphics::Blit: destination '{}' cannot be created", destination->GetName());
    return;
  }
  std::string record;
  if (material) {
    record = material->GetShader() ? material->GetShader()->GetName() : material->GetName();
    // Covers a shader with an empty name too, since an empty record is what a blit without a
    // material passes. Shader "Blur" gives "Blur#1" for pass 1 and "Blur" for pass -1.
    if (record.empty()) record = "material";
    if (pass >= 0) {
      const std::string number = std::to_string(pass);
      record.push_back('#');
      record.append(number);
    }
  }
  destination->CopyContentFrom(source, record);
  if (IBlitter* blitter = GetBlitter()) blitter->Blit(source, *destination, material, pass);
}

void Graphics::SetTargetReader(IRenderTargetReader* reader) { TargetReader() = reader; }
IRenderTargetReader* Graphics::GetTargetReader() { return TargetReader(); }
void Graphics::SetBlitter(IBlitter* blitter) { Blitter() = blitter; }
IBlitter* Graphics::GetBlitter() { return Blitter(); }

}  // namespace engine
