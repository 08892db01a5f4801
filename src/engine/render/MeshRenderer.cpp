/*
 * Exposes the inherited Renderer fields plus a materials field, which MaterialAsset's own read and
 * write functions convert.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
  type.Base<Renderer>().FieldWith("materials", &MaterialAsset::ReadRendererMaterials,
                                  &MaterialAsset::WriteRendererMaterials);
}

}  // namespace engine
