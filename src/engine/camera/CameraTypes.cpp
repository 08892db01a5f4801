#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
  registry.RegisterRecord<LensSettings>("LensSettings")
      .Field("fieldOfView", &LensSettings::fieldOfView)
      .Field("nearClipPlane", &LensSettings::nearClipPlane)
      .Field("farClipPlane", &LensSettings::farClipPlane);
  registry.RegisterComponent<VirtualCamera>("VirtualCamera")
      .Field("Priority", &VirtualCamera::Priority)
      .Field("Follow", &VirtualCamera::Follow)
      .Field("LookAt", &VirtualCamera::LookAt)
      .Field("Lens", &VirtualCamera::Lens);
  registry.RegisterEnum<TargetGroupPositionMode>("TargetGroupPositionMode",
                                                 {{"GroupCenter", TargetGroupPositionMode::GroupCenter},
                                                  {"GroupAverage", TargetGroupPositionMode::GroupAverage}});
  registry.RegisterEnum<TargetGroupRotationMode>("TargetGroupRotationMode",
                                                 {{"Manual", TargetGroupRotationMode::Manual},
                                                  {"GroupAverage", TargetGroupRotationMode::GroupAverage}});
  registry.RegisterRecord<TargetGroupMember>("TargetGroupMember")
      .Field("target", &TargetGroupMember::target)
      .Field("weight", &TargetGroupMember::weight)
      .Field("radius", &TargetGroupMember::radius);
  registry.RegisterComponent<TargetGroup>("TargetGroup")
      .Field("targets", &TargetGroup::targets)
      .Field("positionMode", &TargetGroup::positionMode)
      .Field("rotationMode", &TargetGroup::rotationMode)
      .Operation("DoUpdate", &TargetGroup::DoUpdate);
  registry.RegisterEnum<CameraBlendStyle>("CameraBlendStyle", {{"Cut", CameraBlendStyle::Cut},
                                                               {"EaseInOut", CameraBlendStyle::EaseInOut},
                                                               {"Linear", CameraBlendStyle::Linear},
                                                               {"Custom", CameraBlendStyle::Custom}});
  registry.RegisterRecord<CameraBlendDefinition>("CameraBlendDefinition")
      .Field("style", &CameraBlendDefinition::style)
      .Field("time", &CameraBlendDefinition::time)
      .Field("customCurve", &CameraBlendDefinition::customCurve);
  registry.RegisterComponent<CameraBrain>("CameraBrain")
      .Field("DefaultBlend", &CameraBrain::DefaultBlend)
      .Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
}

}  // namespace engine
