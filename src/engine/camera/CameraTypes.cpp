#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<LensSettings>("LensSettings");
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.RegisterEnum<TargetGroupPositionMode>("TargetGroupPositionMode",
                                                 {{"GroupCenter", TargetGroupPositionMode::GroupCenter},
                                                  {"GroupAverage", TargetGroupPositionMode::GroupAverage}});
  registry.RegisterEnum<TargetGroupRotationMode>("TargetGroupRotationMode",
                                                 {{"Manual", TargetGroupRotationMode::Manual},
                                                  {"GroupAverage", TargetGroupRotationMode::GroupAverage}});
  registry.Register<TargetGroupMember>("TargetGroupMember");
  registry.Register<TargetGroup>("TargetGroup");
  registry.RegisterEnum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                               {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                               {"Linear", CameraBlendStyle::Linear},
                                                               {"Custom", CameraBlendStyle::Custom}});
  registry.Register<CameraBlendDefinition>("CameraBlendDefinition");
  registry.Register<CameraBrain>("CameraBrain");
}

}  // namespace engine
