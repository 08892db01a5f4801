#pragma once
// A named image region as far as layout and hit tests need it: its size in
// pixels and how many pixels make one UI unit at the reference density.

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class Sprite final : public Object {
 public:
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
