/*
 * Describes the skinned renderer's fields on top of Renderer's, with the materials read and
 * written through MaterialAsset's functions rather than a plain member.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
  type.Base<Renderer>()
      .FieldWith("materials", &MaterialAsset::ReadRendererMaterials, &MaterialAsset::WriteRendererMaterials)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone)
      .Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen);
}

}  // namespace engine
