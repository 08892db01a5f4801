#pragma once
// Implemented by components on a camera's object that post-process its
// picture. The camera runs them in component order after rendering: each
// gets the picture so far as `source` and must write `destination` (with
// Graphics::Blit, through RenderTexture::GetTemporary targets as it needs).
// The first gets what the camera drew, the last writes the camera's target
// (or the screen). Disabled components, inactive objects and effects that
// pass the picture through are skipped.

namespace engine {

class RenderTexture;

class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
  // True while the effect would only copy its source (a blur switched off): the camera then leaves it out
  // of the chain, and a chain of none is no chain, so the view is drawn straight into its target.
  virtual bool PassesThrough() const { return false; }
};

}  // namespace engine
