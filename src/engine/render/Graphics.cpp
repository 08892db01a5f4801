#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(const RenderTexture* source, RenderTexture* destination, const Material* /*material*/, int /*pass*/) {
  if (!destination) return;
  if (!destination->IsCreated() && !destination->Create()) {
    Log::Warning("Graphics::Blit: destination '{}' cannot be created", destination->GetName());
    return;
  }
  destination->SetContentColor(source && source->IsCreated() ? source->GetContentColor() : Color::black);
}

}  // namespace engine
