/*
 * Prepares two small textures and a blur material on waking, then uses them for each rendered
 * picture while the effect is active. The material doubles as the sign that the shader was found:
 * without it the picture is only copied.
 */
#include "Particle/CameraBlur.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace game {

void CameraBlur::Awake() {
  // A scale below 1 would not shrink the picture, and 0 would divide by zero.
  const float scale = downScale >= 1.0f ? downScale : 1.0f;
  // A 1920 by 1080 screen at scale 4 gives 480 by 270. The floor of 1 keeps a tiny screen or a
  // large scale from asking for an empty texture.
  const int w = std::max(1, static_cast<int>(static_cast<float>(engine::Camera::ScreenWidth()) / scale));
  const int h = std::max(1, static_cast<int>(static_cast<float>(engine::Camera::ScreenHeight()) / scale));
  downScaleTexture = engine::RenderTexture::Make(w, h, 0, engine::RenderTextureFormat::ARGB32);
  horizontalBlurTexture = engine::RenderTexture::Make(w, h, 0, engine::RenderTextureFormat::ARGB32);
  downScaleTexture->Create();
  horizontalBlurTexture->Create();
  const engine::Shader* found = engine::Shader::Find(shader);
  if (!found) {
    engine::Log::Warning("CameraBlur on '{}': field 'shader': no shader named '{}'; the picture is not blurred",
                         GetGameObject().GetName(), shader);
    return;
  }
  material = engine::Material::Make(found, "CameraBlur");
  // The size of one texel of the small textures, not of the screen: 1/480 and 1/270 in the example
  // above.
  material->SetVector("_TexelSize", engine::Vector4(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h), 0, 0));
}

void CameraBlur::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  // The same test as PassesThrough; the destination is still filled, so the picture is not lost.
  if (!IsActive || !material || !downScaleTexture || !horizontalBlurTexture) {
    engine::Graphics::Blit(&source, &destination);
    return;
  }
  // Shrinking first means both blur passes work on fewer pixels; the last one also stretches the
  // result to the destination.
  engine::Graphics::Blit(&source, downScaleTexture.get());
  engine::Graphics::Blit(downScaleTexture.get(), horizontalBlurTexture.get(), material.get(), 0);
  engine::Graphics::Blit(horizontalBlurTexture.get(), &destination, material.get(), 1);
}

void CameraBlur::OnDestroy() {
  // Both targets and the material go: the camera outlives many backdrops.
  if (downScaleTexture) downScaleTexture->Release();
  // Released explicitly, because reset only gives up this component's share of the pointer.
  if (horizontalBlurTexture) horizontalBlurTexture->Release();
  downScaleTexture.reset();
  horizontalBlurTexture.reset();
  material.reset();
}

void CameraBlur::Describe(engine::TypeBuilder<CameraBlur>& type) {
  type.Field("shader", &CameraBlur::shader)
      .Field("downScale", &CameraBlur::downScale)
      .AtLeast(1.0)
      .RuntimeState("IsActive", &CameraBlur::IsActive);
}

}  // namespace game
