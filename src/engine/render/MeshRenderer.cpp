#include "engine/render/MeshRenderer.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Base<Renderer>();
}

}  // namespace engine
