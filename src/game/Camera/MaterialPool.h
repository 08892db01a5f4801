#pragma once
// Maker of the see-through materials that faded props wear. The pool keeps
// none of the copies it hands out: the faded renderer holds them, and they
// are freed when the prop's own materials are put back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/MaterialAsset.h"

#include <memory>

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace game {

class MaterialPool final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MaterialPool>& type);
  // The template transparent material.
  engine::Ref<engine::MaterialAsset> material_pref;

  // A template made in code instead of the asset (tools and tests).
  void SetTemplate(std::shared_ptr<engine::Material> material) { template_ = std::move(material); }

  // A new copy of the template wearing mainTex; null (with a warning) when
  // there is no template, so the caller leaves the prop as it is.
  std::shared_ptr<engine::Material> GetNewTransparentMaterial(const std::shared_ptr<engine::Texture>& mainTex);

 private:
  std::shared_ptr<engine::Material> template_;
  bool warnedNoTemplate_ = false;
};

}  // namespace game
