#pragma once
// The drawing back end's side of Graphics::Blit. Headless runs have none and
// a blit only moves the content state; once one is installed
// (Graphics::SetBlitter) every blit also runs the material's pass over the
// source's pixels into the destination's.

namespace engine {

class Material;
class RenderTexture;

class IBlitter {
 public:
  virtual ~IBlitter() = default;
  // source may be null (black). pass < 0: the material's first (or only) pass.
  virtual void Blit(const RenderTexture* source, RenderTexture& destination, const Material* material, int pass) = 0;
};

}  // namespace engine
