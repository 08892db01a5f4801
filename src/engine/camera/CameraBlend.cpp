#include "engine/camera/CameraBlend.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void CameraBlendDefinition::Describe(TypeBuilder<CameraBlendDefinition>& type) {
  type.Field("style", &CameraBlendDefinition::style)
      .Field("time", &CameraBlendDefinition::time)
      .AtLeast(0.0)
      .Field("customCurve", &CameraBlendDefinition::customCurve);
}

}  // namespace engine
