#pragma once
// Drawing entry points as headless state changes: a blit copies the
// source's content colour into the destination; nothing is rasterised.

namespace engine {

class Material;
class RenderTexture;

class Graphics {
 public:
  // Null destination: the screen (nothing to keep). Warns when the
  // destination is not created. `material` and `pass` are accepted for the
  // callers' sake and change nothing headless.
  static void Blit(const RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                   int pass = -1);
};

}  // namespace engine
