/*
 * Turns the asset's fields into one Material, built on first request and shared by the renderers
 * that name the asset. Reading a renderer's list resolves its entries to assets and takes their
 * shared materials; writing goes back through the asset id stamped on each material. Because the
 * Material is cached, field changes made after the first request do not reach it, except that a
 * shader still missing is looked up again.
 */
#include "engine/render/MaterialAsset.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

int MaterialAsset::EffectiveRenderQueue() const {
  // Any explicit queue wins, 0 included: Cutout with -1 gives 2450, with 2600 it gives 2600.
  if (renderQueue >= 0) return renderQueue;
  switch (renderingMode) {
    case MaterialRenderingMode::Opaque:
      return 2000;
    case MaterialRenderingMode::Cutout:
      return 2450;
    case MaterialRenderingMode::Transparent:
      return 3000;
  }
  // Reached only by a value outside the enum, which counts as opaque.
  return 2000;
}

const std::shared_ptr<Material>& MaterialAsset::GetSharedMaterial() {
  if (!material_) {
    material_ = Material::Make(Shader::Find(shader), GetName());
    material_->SetAssetId(AssetId());
    material_->SetMainColor(color);
    if (!mainTexture.empty()) {
      // A named stand-in until a renderer that draws loads the image.
      auto texture = std::make_shared<Texture>(0, 0);
      texture->SetName(mainTexture);
      material_->SetMainTexture(std::move(texture));
    }
    // The enum's order is the stored value: Opaque 0, Cutout 1, Transparent 2. Reordering it
    // changes what "_Mode" holds.
    material_->SetFloat("_Mode", static_cast<float>(renderingMode));
    if (renderingMode == MaterialRenderingMode::Cutout) {
      material_->SetFloat("_Cutoff", alphaCutoff);
      material_->EnableKeyword("_ALPHATEST_ON");
    }
    if (renderingMode == MaterialRenderingMode::Transparent) material_->EnableKeyword("_ALPHABLEND_ON");
    material_->renderQueue = EffectiveRenderQueue();
    // Goes by the name, not the shader found, so the water values are in place even if the shader
    // only turns up on a later call.
    if (shader == kWaterShader) {
      material_->SetColor("_DeepColor", deepColor);
      material_->SetColor("_FoamColor", foamColor);
      material_->SetFloat("_FoamDistance", foamDistance);
      material_->SetFloat("_DepthRange", depthRange);
    }
  } else if (!material_->GetShader() && !shader.empty()) {
    material_->SetShader(Shader::Find(shader));
  }
  return material_;
}

bool MaterialAsset::ReadRendererMaterials(Renderer& renderer, const Json& value, LoadContext& ctx) {
  if (!value.is_array()) {
    ctx.Error("expected a list of material assets, got " + JsonKindName(value));
    return false;
  }
  auto slots = std::make_shared<std::vector<std::shared_ptr<Material>>>(value.size());
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    FieldScope scope(ctx, i);
    // ReadReference stands left of && so that it runs for later entries even after one has failed,
    // and each can report its own error.
    ok = ReadReference(
             value[i], "MaterialAsset",
             [slots, i](Object* object) {
               if (!object) return true;
               auto* asset = dynamic_cast<MaterialAsset*>(object);
               if (!asset) return false;
               (*slots)[i] = asset->GetSharedMaterial();
               return true;
             },
             ctx) &&
         ok;
  }
  // Asset references resolve while they are read, so the slots are complete here.
  if (ok) renderer.SetSharedMaterials(*slots);
  // After a failure the renderer keeps the materials it had.
  return ok;
}

void MaterialAsset::WriteRendererMaterials(const Renderer& renderer, Json& out, WriteContext&) {
  out = Json::array();
  for (const auto& material : renderer.GetSharedMaterials()) {
    // Materials made in code and run-time copies have no asset to name.
    if (material && !material->GetAssetId().empty()) {
      out.push_back(Json::object({{"asset", material->GetAssetId()}}));
    } else {
      // The null holds the slot's position, so later materials keep their index when read back.
      out.push_back(nullptr);
    }
  }
}

void MaterialAsset::Describe(TypeBuilder<MaterialAsset>& type) {
  type.Field("shader", &MaterialAsset::shader)
      .Field("color", &MaterialAsset::color)
      .Field("mainTexture", &MaterialAsset::mainTexture)
      .Field("renderingMode", &MaterialAsset::renderingMode)
      .Field("alphaCutoff", &MaterialAsset::alphaCutoff)
      .Field("renderQueue", &MaterialAsset::renderQueue)
      .Field("deepColor", &MaterialAsset::deepColor)
      .Field("foamColor", &MaterialAsset::foamColor)
      .Field("foamDistance", &MaterialAsset::foamDistance)
      .AtLeast(0.0)
      .Field("depthRange", &MaterialAsset::depthRange)
      .AtLeast(0.01);
}

}  // namespace engine
