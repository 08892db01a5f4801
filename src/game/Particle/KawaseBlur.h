#pragma once
// A one-pass blur image effect through the "hidden/kawase_blur" shader. On a
// device without that shader it switches itself off with a warning, and the
// picture passes unchanged.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <memory>

namespace game {

class KawaseBlur final : public engine::Component, public engine::IImageEffect {
 public:
  static void Describe(engine::TypeBuilder<KawaseBlur>& type);
  static constexpr const char* kShader = "hidden/kawase_blur";

  void OnEnable() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  std::shared_ptr<engine::Material> m_Material;
  const engine::Shader* m_Shader = nullptr;
};

}  // namespace game
