#pragma once
// A named image region as far as layout and hit tests need it: its size in
// pixels and how many pixels make one UI unit at the reference density.
// A data asset, so scene data names a sprite by its asset id
// ({"asset": "ui/sprites/Coin"}); the renderer finds the picture by that name.

#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace engine {

class Sprite final : public DataAsset {
 public:
  static void Describe(TypeBuilder<Sprite>& type);
  Sprite() = default;
  Sprite(std::string name, const Vector2& pixelSize, float pixelsPerUnit = 100.0f)
      : pixelSize_(pixelSize), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
    SetName(std::move(name));
  }

  const Vector2& GetPixelSize() const { return pixelSize_; }
  void SetPixelSize(const Vector2& size) { pixelSize_ = size; }
  float GetPixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : 100.0f; }

 private:
  Vector2 pixelSize_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
