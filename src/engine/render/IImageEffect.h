#pragma once
// Implemented by components on a camera's object that post-process its
// picture. The camera runs them in component order after rendering: each
// gets the picture so far as `source` and must write `destination` (with
// Graphics::Blit, through RenderTexture::GetTemporary targets as it needs).
// The first gets what the camera drew, the last writes the camera's target
// (or the screen). Disabled components and inactive objects are skipped.

namespace engine {

class RenderTexture;

class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace engine
