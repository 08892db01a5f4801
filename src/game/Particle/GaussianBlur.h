#pragma once
// A Gaussian blur image effect. The algorithm picks the shader, the quality
// its kernel (a keyword of the material built from that shader), sigma its
// spread. NAIVE draws in one pass; the two-pass algorithms blur
// horizontally (pass 0) into a temporary and vertically (pass 1) into the
// output. On a device without the shader it switches itself off with a
// warning. After changing algo or quality at run time, call Rebuild().

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace game {

class GaussianBlur final : public engine::Component, public engine::IImageEffect {
 public:
  enum class Algo { NAIVE = 0, TWO_PASS = 1, TWO_PASS_LINEAR_SAMPLING = 2 };
  enum class Quality { LITTLE_KERNEL = 0, MEDIUM_KERNEL = 1, BIG_KERNEL = 2 };

  static void Describe(engine::TypeBuilder<GaussianBlur>& type);
  static const char* ShaderName(Algo algo);
  static const char* KeywordOf(Quality quality);

  void OnEnable() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  // Chooses the shader and kernel again from algo and quality.
  void Rebuild();

  Algo algo = Algo::TWO_PASS_LINEAR_SAMPLING;
  Quality quality = Quality::MEDIUM_KERNEL;
  float sigma = 10.0f;
  const engine::Shader* m_Shader = nullptr;
  std::shared_ptr<engine::Material> m_Material;
  // Kept for scene data; the draw uses m_Material, which carries the chosen
  // shader and kernel.
  engine::Ref<engine::MaterialAsset> material;

 private:
  Algo builtAlgo_ = Algo::NAIVE;  // the algorithm m_Material was built for
};

}  // namespace game
