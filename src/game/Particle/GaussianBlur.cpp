/*
 * Blurs the camera picture with one of three shaders. Enabling the component calls Rebuild, which
 * turns algo and quality into a material; OnRenderImage then draws with it in one pass or two. A
 * change of algo or quality needs another Rebuild, while sigma is read for every picture.
 */
#include "Particle/GaussianBlur.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace game {

const char* GaussianBlur::ShaderName(Algo algo) {
  switch (algo) {
    case Algo::NAIVE:
      return "hidden/naive_gaussian_blur";
    case Algo::TWO_PASS:
      return "hidden/two_pass_gaussian_blur";
    case Algo::TWO_PASS_LINEAR_SAMPLING:
      return "hidden/two_pass_linear_sampling_gaussian_blur";
  }
  // Reached only by a value outside the enum.
  return "hidden/naive_gaussian_blur";
}

const char* GaussianBlur::KeywordOf(Quality quality) {
  switch (quality) {
    case Quality::LITTLE_KERNEL:
      return "LITTLE_KERNEL";
    case Quality::MEDIUM_KERNEL:
      return "MEDIUM_KERNEL";
    case Quality::BIG_KERNEL:
      return "BIG_KERNEL";
  }
  return "MEDIUM_KERNEL";
}

void GaussianBlur::OnEnable() { Rebuild(); }

void GaussianBlur::Rebuild() {
  m_Shader = engine::Shader::Find(ShaderName(algo));
  if (!m_Shader || !m_Shader->IsSupported()) {
    engine::Log::Warning("GaussianBlur on '{}': Shader not supported ('{}'); the blur is switched off",
                         GetGameObject().GetName(), ShaderName(algo));
    // Without a material OnRenderImage just copies. Enabling the component again runs Rebuild and
    // so retries the shader.
    m_Material.reset();
    SetEnabled(false);
    return;
  }
  if (algo == Algo::NAIVE && quality == Quality::BIG_KERNEL) {
    engine::Log::Warning("GaussianBlur on '{}': Some graphic's driver crash with Algo.NAIVE and Quality.BIG_KERNEL !",
                         GetGameObject().GetName());
    // Overwrites the setting itself, so the lower quality stays for later rebuilds too.
    quality = Quality::MEDIUM_KERNEL;
  }
  // A new material each time, so no kernel keyword of an earlier quality stays switched on beside
  // the new one.
  m_Material = engine::Material::Make(m_Shader, "GaussianBlur");
  builtAlgo_ = algo;
  m_Material->EnableKeyword(KeywordOf(quality));
}

void GaussianBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  if (!m_Material) {
    engine::Graphics::Blit(&source, &destination);
    return;
  }
  m_Material->SetFloat("_Sigma", sigma);
  // Goes by the algorithm the material was built for, since algo may have changed without a
  // Rebuild and the pass count must fit the shader.
  if (builtAlgo_ == Algo::NAIVE) {
    engine::Graphics::Blit(&source, &destination, m_Material.get());
    return;
  }
  const auto between =
      engine::RenderTexture::GetTemporary(source.GetWidth(), source.GetHeight(), 0, source.GetFormat());
  // Pass 0 needs a target of its own, as pass 1 reads its result while writing the destination.
  engine::Graphics::Blit(&source, between.get(), m_Material.get(), 0);
  engine::Graphics::Blit(between.get(), &destination, m_Material.get(), 1);
  // Taken and given back within the same call, so temporaries do not pile up frame after frame.
  engine::RenderTexture::ReleaseTemporary(between);
}

void GaussianBlur::OnDestroy() { m_Material.reset(); }

void GaussianBlur::Describe(engine::TypeBuilder<GaussianBlur>& type) {
  type.Field("algo", &GaussianBlur::algo)
      .Field("quality", &GaussianBlur::quality)
      .Field("sigma", &GaussianBlur::sigma)
      .AtLeast(0.0)
      .Field("material", &GaussianBlur::material);
}

}  // namespace game
