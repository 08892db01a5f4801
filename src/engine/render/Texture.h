#pragma once
// Base of the texture assets: a named image of a size. Render state only;
// nothing is uploaded anywhere in a headless run.

#include "engine/core/Object.h"

namespace engine {

class Texture : public Object {
 public:
  Texture(int width, int height) : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {}

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 protected:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
