/*
 * Binds the settings of a blurred picture copy to their serialized names; the lower bound of 0
 * belongs to sigma, the field before it.
 */
#include "Particle/BlurImage.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BlurImage::Describe(engine::TypeBuilder<BlurImage>& type) {
  type.Field("sourceTexture", &BlurImage::sourceTexture)
      .Field("sigma", &BlurImage::sigma)
      .AtLeast(0.0)
      .Field("blurMaterial", &BlurImage::blurMaterial)
      .Field("targetTexture", &BlurImage::targetTexture)
      .Field("path", &BlurImage::path);
}

}  // namespace game
