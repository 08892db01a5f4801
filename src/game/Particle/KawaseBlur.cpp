/*
 * Looks up the blur shader on enable and, when it is supported, builds a material from it, which
 * OnRenderImage uses to draw source into destination in one blit.
 */
#include "Particle/KawaseBlur.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Graphics.h"

namespace game {

void KawaseBlur::OnEnable() {
  m_Shader = engine::Shader::Find(kShader);
  if (!m_Shader || !m_Shader->IsSupported()) {
    engine::Log::Warning("KawaseBlur on '{}': Shader not supported ('{}'); the blur is switched off",
                         GetGameObject().GetName(), kShader);
    SetEnabled(false);
    return;
  }
  // The material is kept while the component is disabled, and made anew only if the lookup yields
  // another shader.
  if (!m_Material || m_Material->GetShader() != m_Shader) m_Material = engine::Material::Make(m_Shader, "KawaseBlur");
}

void KawaseBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Graphics::Blit(&source, &destination, m_Material.get());
}

void KawaseBlur::OnDestroy() { m_Material.reset(); }

void KawaseBlur::Describe(engine::TypeBuilder<KawaseBlur>&) {}

}  // namespace game
