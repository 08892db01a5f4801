/*
 * Exposes the blend settings and the camera-name pairs as serializable fields, with a blend's time
 * declared to be at least zero, the value IsCut treats as a cut.
 */
#include "engine/camera/CameraBlend.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void CameraBlendDefinition::Describe(TypeBuilder<CameraBlendDefinition>& type) {
  type.Field("style", &CameraBlendDefinition::style)
      .Field("time", &CameraBlendDefinition::time)
      .AtLeast(0.0)
      .Field("customCurve", &CameraBlendDefinition::customCurve);
}

void CameraBlendPair::Describe(TypeBuilder<CameraBlendPair>& type) {
  type.Field("From", &CameraBlendPair::From).Field("To", &CameraBlendPair::To).Field("Blend", &CameraBlendPair::Blend);
}

}  // namespace engine
