#pragma once
// Settings of a one-off blurred copy of a picture (source, strength, the
// material, where it is written). Designer data only: nothing reads it at
// run time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/MaterialAsset.h"

#include <string>

namespace game {

class BlurImage final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BlurImage>& type);

  std::string sourceTexture;  // a texture name
  float sigma = 8.0f;
  engine::Ref<engine::MaterialAsset> blurMaterial;
  std::string targetTexture;  // a texture name
  std::string path;
};

}  // namespace game
