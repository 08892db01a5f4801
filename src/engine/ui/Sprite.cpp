/*
 * Registers the sprite's data fields, with pixelsPerUnit written through its setter, which turns
 * non-positive values into 100.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void Sprite::Describe(TypeBuilder<Sprite>& type) {
  type.Field("pixelSize", &Sprite::pixelSize_)
      .AtLeast(0.0)
      .Property("pixelsPerUnit", &Sprite::GetPixelsPerUnit, &Sprite::SetPixelsPerUnit);
}

}  // namespace engine
