#pragma once
// The blur behind modal screens, an image effect on the main camera. While
// IsActive (set by the modal backdrop) the picture is copied down-scaled by
// downScale, blurred horizontally (shader pass 0) into a second texture of
// that size, and vertically (pass 1) into the camera's output; otherwise it
// passes unchanged. The two textures are sized from the screen once, as the
// component wakes, and released with the material when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <string>

namespace game {

class CameraBlur final : public engine::Component, public engine::IImageEffect {
 public:
  static void Describe(engine::TypeBuilder<CameraBlur>& type);
  static constexpr const char* kDefaultShader = "hidden/camera_blur";

  void Awake() override;
  void OnDestroy() override;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  // Switched off it would only copy the picture, a full-screen pass every frame behind no backdrop.
  bool PassesThrough() const override { return !IsActive || !material || !downScaleTexture || !horizontalBlurTexture; }

  std::string shader = kDefaultShader;  // a shader name
  float downScale = 4.0f;
  std::shared_ptr<engine::RenderTexture> downScaleTexture;
  std::shared_ptr<engine::RenderTexture> horizontalBlurTexture;
  std::shared_ptr<engine::Material> material;
  bool IsActive = false;
};

}  // namespace game
