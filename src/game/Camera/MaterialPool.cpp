/*
 * Hands out copies of one template material, each with the caller's texture set on it. The
 * template set in code wins over the asset, and a missing one is logged a single time per pool.
 */
#include "Camera/MaterialPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Material.h"

namespace game {

std::shared_ptr<engine::Material> MaterialPool::GetNewTransparentMaterial(
    const std::shared_ptr<engine::Texture>& mainTex) {
  const engine::Material* source = template_.get();
  if (!source) {
    if (engine::MaterialAsset* asset = material_pref.Get()) source = asset->GetSharedMaterial().get();
  }
  if (!source) {
    if (!warnedNoTemplate_) {
      engine::Log::Warning("MaterialPool on '{}': field 'material_pref': no template material; props do not fade",
                           GetGameObject().GetName());
      warnedNoTemplate_ = true;
    }
    return nullptr;
  }
  // The texture goes on a copy, so the template and the materials handed out earlier keep theirs.
  std::shared_ptr<engine::Material> copy = engine::Material::CopyOf(*source);
  copy->SetMainTexture(mainTex);
  return copy;
}

void MaterialPool::Describe(engine::TypeBuilder<MaterialPool>& type) {
  type.Field("material_pref", &MaterialPool::material_pref);
}

}  // namespace game
