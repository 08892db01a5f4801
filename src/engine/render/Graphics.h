#pragma once
// Drawing entry points as headless state changes: a blit copies the
// source's content (colour and passes) into the destination and, with a
// material, records the pass. Pixels move only when a drawing back end has
// installed its blitter (SetBlitter).

#include <memory>

namespace engine {

class IBlitter;
class IRenderTargetReader;
class Material;
class RenderTexture;

class Graphics {
 public:
  // Null destination: the screen. Creates a destination that is not created
  // yet (warns when it cannot be). With a material the pass is recorded on
  // the destination as the shader's name (the material's without a shader),
  // "#pass" added for pass >= 0.
  static void Blit(const RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                   int pass = -1);
  static void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                   const Material* material = nullptr, int pass = -1) {
    Blit(source.get(), destination.get(), material, pass);
  }

  // The screen's picture as a target: what cameras without a target texture
  // leave, and what blits to no destination write. Its size follows
  // SetScreenSize (1920 x 1080 unless set).
  static RenderTexture& Screen();
  static void SetScreenSize(int width, int height);

  // The drawing back end's read-back (null: none, the headless default).
  static void SetTargetReader(IRenderTargetReader* reader);
  static IRenderTargetReader* GetTargetReader();

  // The drawing back end's blits over pixels (null: none, the headless default).
  static void SetBlitter(IBlitter* blitter);
  static IBlitter* GetBlitter();
};

}  // namespace engine
