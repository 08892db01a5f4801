#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/Composer.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/HardLockToTarget.h"
#include "engine/camera/HardLookAt.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

namespace {

// A stage type is a record (its designer fields) that virtual cameras can build by name.
template <class T>
void RegisterStage(TypeRegistry& registry, const char* name) {
  { auto type = registry.RegisterRecord<T>(name); T::Describe(type); }
  CameraStage::RegisterType<T>(name);
}

template <CameraStageKind Kind>
TypeBuilder<VirtualCamera>& StageField(TypeBuilder<VirtualCamera>& type, const char* name) {
  return type.FieldWith(
      name, [](VirtualCamera& camera, const Json& value, LoadContext& ctx) { return CameraStage::ReadField(camera, Kind, value, ctx); },
      [](const VirtualCamera& camera, Json& out, WriteContext& ctx) { CameraStage::WriteField(camera, Kind, out, ctx); });
}

}  // namespace

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.RegisterEnum<TransposerBindingMode>("TransposerBindingMode",
                                               {{"WorldSpace", TransposerBindingMode::WorldSpace},
                                                {"LockToTarget", TransposerBindingMode::LockToTarget},
                                                {"LockToTargetWithWorldUp", TransposerBindingMode::LockToTargetWithWorldUp}});
  registry.RegisterEnum<GroupFramingMode>("GroupFramingMode",
                                          {{"Horizontal", GroupFramingMode::Horizontal},
                                           {"Vertical", GroupFramingMode::Vertical},
                                           {"HorizontalAndVertical", GroupFramingMode::HorizontalAndVertical}});
  registry.RegisterEnum<GroupAdjustmentMode>("GroupAdjustmentMode", {{"ZoomOnly", GroupAdjustmentMode::ZoomOnly},
                                                                     {"DollyOnly", GroupAdjustmentMode::DollyOnly},
                                                                     {"DollyThenZoom", GroupAdjustmentMode::DollyThenZoom}});
  registry.RegisterRecord<NoiseProfile>("NoiseProfile")
      .Field("positionAmplitude", &NoiseProfile::positionAmplitude)
      .Field("positionFrequency", &NoiseProfile::positionFrequency)
      .Field("orientationAmplitude", &NoiseProfile::orientationAmplitude)
      .Field("orientationFrequency", &NoiseProfile::orientationFrequency);
  RegisterStage<ThirdPersonFollow>(registry, "ThirdPersonFollow");
  RegisterStage<Transposer>(registry, "Transposer");
  RegisterStage<HardLockToTarget>(registry, "HardLockToTarget");
  RegisterStage<HardLookAt>(registry, "HardLookAt");
  RegisterStage<Composer>(registry, "Composer");
  RegisterStage<GroupComposer>(registry, "GroupComposer");
  RegisterStage<PerlinNoise>(registry, "PerlinNoise");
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
  auto virtualCamera = registry.RegisterComponent<VirtualCamera>("VirtualCamera");
  virtualCamera.Field("Priority", &VirtualCamera::Priority)
      .Field("Follow", &VirtualCamera::Follow)
      .Field("LookAt", &VirtualCamera::LookAt)
      .Field("Lens", &VirtualCamera::Lens);
  StageField<CameraStageKind::Body>(virtualCamera, "Body");
  StageField<CameraStageKind::Aim>(virtualCamera, "Aim");
  StageField<CameraStageKind::Noise>(virtualCamera, "Noise");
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
  registry.RegisterRecord<CameraBlendPair>("CameraBlendPair")
      .Field("From", &CameraBlendPair::From)
      .Field("To", &CameraBlendPair::To)
      .Field("Blend", &CameraBlendPair::Blend);
  registry.RegisterComponent<CameraBrain>("CameraBrain")
      .Field("DefaultBlend", &CameraBrain::DefaultBlend)
      .Field("CustomBlends", &CameraBrain::CustomBlends)
      .Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
}

}  // namespace engine
